#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Exponential.h"
#include "Sine.h"
#include "Sound.h"

namespace wc {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPeak = 0.32;  // of full scale, so a few effects can sound at once

// A tone whose pitch slides from `from` to `to` Hz over `seconds`, with a short attack and
// an exponential fade (`decay` per second); `noise` mixes in that share of white noise.
struct Tone {
  double seconds;
  double from, to;
  double decay = 8;
  double noise = 0;
  double at = 0;  // start within the effect, in seconds
};

std::vector<std::int16_t> render(std::initializer_list<Tone> tones) {
  double length = 0;
  for (const Tone& t : tones) length = std::max(length, t.at + t.seconds);
  std::vector<double> mix(static_cast<std::size_t>(length * kSoundRate) + 1, 0.0);
  std::uint32_t seed = 0x2545F491u;  // the same noise every run
  for (const Tone& t : tones) {
    const std::size_t first = static_cast<std::size_t>(t.at * kSoundRate);
    const std::size_t n = static_cast<std::size_t>(t.seconds * kSoundRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && first + i < mix.size(); ++i) {
      const double s = static_cast<double>(i) / kSoundRate;
      const double f = t.from + (t.to - t.from) * (static_cast<double>(i) / n);
      phase += kTau * f / kSoundRate;
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      const double white = static_cast<double>(seed) / 2147483648.0 - 1.0;
      // 4 ms in and out, so no effect starts or ends with a click.
      const double edge = std::min(1.0, std::min(s, t.seconds - s) / 0.004);
      const double env = edge * exponential(-t.decay * s);
      mix[first + i] += env * ((1 - t.noise) * sine(phase) + t.noise * white);
    }
  }
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * kPeak, -1.0, 1.0) * 32767));
  return out;
}

}  // namespace

std::vector<std::int16_t> synthesise(int index) {
  switch (index) {
    case soundIndex("select"):  // a light blip
      return render({{0.07, 880, 990, 30}});
    case soundIndex("move"):  // a soft knock of a cup set down
      return render({{0.08, 260, 180, 40, 0.25}});
    case soundIndex("tick"):  // a dry click of the countdown
      return render({{0.03, 1600, 1500, 90, 0.3}});
    case soundIndex("challenge"):  // two rising notes
      return render({{0.12, 523, 523, 10}, {0.16, 784, 784, 10, 0, 0.11}});
    case soundIndex("reveal"):  // a sweep up
      return render({{0.3, 400, 1200, 6}});
    case soundIndex("lost"):  // two falling notes
      return render({{0.18, 440, 415, 6}, {0.26, 330, 294, 6, 0, 0.17}});
    case soundIndex("takeback"):  // a breath of noise sliding down
      return render({{0.24, 700, 350, 9, 0.35}});
    case soundIndex("win"):  // a rising chord, note by note
      return render({{0.12, 523, 523, 8},
                     {0.12, 659, 659, 8, 0, 0.1},
                     {0.12, 784, 784, 8, 0, 0.2},
                     {0.28, 1047, 1047, 5, 0, 0.3}});
    default: return {};
  }
}

}  // namespace wc
