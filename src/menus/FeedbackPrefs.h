#pragma once
// Sound (with vibration) and motion on or off, kept in the prefs `sound` and `motion`:
// 1 on, 0 off, absent on, except that an absent `motion` follows the system's wish for
// less motion (which only a browser reports). The engine turns both back on whenever a
// backend installs its services, so every scene applies the prefs as it starts.
#include "platform/Engine.h"

namespace wc {

namespace feedbackprefs {
bool soundOn();
bool motionOn();
// Sets the engine's two switches from the prefs.
void apply();
}  // namespace feedbackprefs

// On every scene: applies the prefs as it starts.
class FeedbackPrefs : public ComponentOf<FeedbackPrefs> {
 public:
  void start() override { feedbackprefs::apply(); }
};

}  // namespace wc
