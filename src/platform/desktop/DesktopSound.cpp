#include "DesktopSound.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "../SoundSynth.h"
#include "QuietStderr.h"

namespace wc::desktop {

DesktopSound::DesktopSound(std::function<std::uint64_t()> nowMillis) : now_(std::move(nowMillis)) {
  if (!now_) now_ = [] { return static_cast<std::uint64_t>(SDL_GetTicks64()); };
  effects_.resize(kSoundNames.size());
  voices_.reserve(kVoices);
}

DesktopSound::~DesktopSound() { close(); }

bool DesktopSound::open() {
  if (device_) return true;
  if (unavailable_) return false;
  std::string why;
  {
    const QuietStderr quiet;
    why = startDevice();
  }
  if (why.empty()) return true;
  // Once a run: the game plays on without sound, and the player learns why in one line.
  unavailable_ = true;
  std::fprintf(stderr, "whosecup: no sound (%s); the game plays silently\n", why.c_str());
  return false;
}

std::string DesktopSound::startDevice() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 23 ms: a touch and its sound feel as one
  want.callback = &DesktopSound::mix;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our format to the device's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    std::string why = SDL_GetError();  // before quitting the audio clears it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why.empty() ? "no audio device" : why;
  }
  SDL_PauseAudioDevice(device_, 0);
  return "";
}

void DesktopSound::close() {
  if (!device_) return;
  const QuietStderr quiet;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread to finish
  device_ = 0;
  voices_.clear();
  // Some drivers keep a thread that looks for new devices while SDL's audio is up.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopSound::play(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= effects_.size()) return;
  std::vector<std::int16_t>& e = effects_[static_cast<std::size_t>(index)];
  // Each effect is made when first played (a tenth of a millisecond), so start-up pays nothing.
  if (e.empty()) e = synthesise(index);
  if (e.empty() || !open()) return;
  SDL_LockAudioDevice(device_);
  if (voices_.size() >= kVoices) voices_.erase(voices_.begin());
  voices_.push_back({e.data(), e.size()});
  SDL_UnlockAudioDevice(device_);
  const std::uint64_t ends = now_() + e.size() * 1000 / kSoundRate + 1;
  closeAt_ = std::max(closeAt_, ends + kSilenceMillis);
}

int DesktopSound::millisUntilClose() const {
  if (!device_) return -1;
  const std::uint64_t t = now_();
  return t >= closeAt_ ? 0 : static_cast<int>(std::min<std::uint64_t>(closeAt_ - t, 1u << 30));
}

void DesktopSound::poll() {
  if (device_ && now_() >= closeAt_) close();
}

// On the audio thread, with the device locked: the playing voices summed and clipped.
void SDLCALL DesktopSound::mix(void* self, Uint8* stream, int len) {
  auto& s = *static_cast<DesktopSound*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t n = static_cast<std::size_t>(len) / sizeof(std::int16_t);
  for (std::size_t i = 0; i < n; ++i) {
    int sum = 0;
    for (Voice& v : s.voices_)
      if (v.left) {
        sum += *v.at++;
        --v.left;
      }
    out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
  }
  std::erase_if(s.voices_, [](const Voice& v) { return v.left == 0; });
}

}  // namespace wc::desktop
