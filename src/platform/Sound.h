#pragma once
// Sound and touch feedback. The game plays effects by name through the engine's Feedback;
// each backend supplies an output (the desktop's audio device, the page's Web Audio, a
// recorder in tests) and a vibrator. One switch turns both off.
#include <array>
#include <cstddef>
#include <string_view>

namespace wc {

// Every effect the program makes, each synthesised by the program itself (SoundSynth.h).
inline constexpr std::array<std::string_view, 8> kSoundNames = {"select", "move", "tick",     "challenge",
                                                                "reveal", "lost", "takeback", "win"};
// The effect's place in kSoundNames, or -1 for a name that is not one.
constexpr int soundIndex(std::string_view name) {
  for (std::size_t i = 0; i < kSoundNames.size(); ++i)
    if (kSoundNames[i] == name) return static_cast<int>(i);
  return -1;
}

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Plays effect `index` of kSoundNames now, mixed over any still playing.
  virtual void play(int index) = 0;
};

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void pulse(int millis) = 0;
};

// What the game calls. Without an output (or a vibrator), or switched off, it is silent.
class Feedback {
 public:
  static constexpr int kPulseMillis = 40;

  void attach(SoundOutput* out, Vibrator* vib) {
    out_ = out;
    vib_ = vib;
  }
  // Unknown names play nothing.
  void play(std::string_view name) {
    const int i = soundIndex(name);
    if (on_ && out_ && i >= 0) out_->play(i);
  }
  void vibrate(int millis = kPulseMillis) {
    if (on_ && vib_ && millis > 0) vib_->pulse(millis);
  }
  void setEnabled(bool on) { on_ = on; }
  bool enabled() const { return on_; }

 private:
  SoundOutput* out_ = nullptr;
  Vibrator* vib_ = nullptr;
  bool on_ = true;
};

}  // namespace wc
