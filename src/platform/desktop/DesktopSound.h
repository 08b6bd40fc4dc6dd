#pragma once
// The program's effects through SDL's own audio. The device is opened when a sound starts
// and closed again (with SDL's audio) after a second of silence, so an idle game runs no
// audio thread. Without a device (none there, SDL_AUDIODRIVER=dummy on a quiet machine, or
// one that fails to open) every play is silent and nothing else changes.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../Sound.h"

namespace wc::desktop {

class DesktopSound : public SoundOutput {
 public:
  static constexpr std::uint64_t kSilenceMillis = 1000;
  static constexpr std::size_t kVoices = 16;  // more at once: the oldest is cut

  // `nowMillis` is the time the closing follows (SDL's ticks).
  explicit DesktopSound(std::function<std::uint64_t()> nowMillis = {});
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  void play(int index) override;
  // How long until the device is due to close: -1 when none is open.
  int millisUntilClose() const;
  // Closes the device once it has been silent long enough.
  void poll();
  bool deviceOpen() const { return device_ != 0; }

 private:
  struct Voice {
    const std::int16_t* at;
    std::size_t left;
  };
  static void SDLCALL mix(void* self, Uint8* stream, int len);
  bool open();
  // SDL's audio and its device started: "" on success, else why not.
  std::string startDevice();
  void close();

  std::function<std::uint64_t()> now_;
  std::vector<std::vector<std::int16_t>> effects_;  // by index, each made on its first play
  std::vector<Voice> voices_;                       // shared with the audio thread, under the device's lock
  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;   // SDL's audio would not start: silent from then on
  std::uint64_t closeAt_ = 0;  // in `now_` milliseconds
};

}  // namespace wc::desktop
