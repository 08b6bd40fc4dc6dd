#pragma once
// The menu's two switches for the prefs of FeedbackPrefs.h.
#include "menus/FeedbackPrefs.h"

namespace wc {

// The menu's two switches, "Button sound" and "Button motion".
class FeedbackSwitches : public ComponentOf<FeedbackSwitches> {
 public:
  Text* soundCaption = nullptr;
  Text* motionCaption = nullptr;

  void start() override;
  void toggleSound();
  void toggleMotion();

 private:
  void showCaptions();
};

}  // namespace wc
