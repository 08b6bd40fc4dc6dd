#pragma once
// The program's own effects, made from tones and noise (about 0.15 ms each): no sound files.
#include <cstdint>
#include <vector>

namespace wc {

// Mono 16-bit samples at this rate; every effect is short and quiet enough to overlap.
constexpr int kSoundRate = 22050;

// Effect `index` of kSoundNames (Sound.h); empty for an index that is not one.
std::vector<std::int16_t> synthesise(int index);

}  // namespace wc
