#pragma once
// The screen's sleep time-out belongs to the scene that set it: the match keeps the screen
// on, and the screen after it lets the device sleep by its own rules again. Backends ask
// once a scene's objects have started, so a match that follows a match keeps it on.
#include <cstdint>
#include <optional>

#include "Engine.h"

namespace wc {

class SceneSleep {
 public:
  // The game set the time-out (-1: never sleep) while the current scene is shown.
  void set(int seconds) {
    neverSleep_ = seconds == -1;
    scene_ = engine().sceneLoads();
  }
  // Whether the screen is to stay awake now; empty while a loaded scene has yet to start.
  std::optional<bool> keepAwake() const {
    const Engine& e = engine();
    if (e.hasPendingStarts()) return std::nullopt;
    return neverSleep_ && scene_ == e.sceneLoads();
  }

 private:
  bool neverSleep_ = false;
  std::uint64_t scene_ = 0;
};

}  // namespace wc
