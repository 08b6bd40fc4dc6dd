#pragma once
#include "platform/Engine.h"

namespace wc {

// "Learn to play" on the menu at the very first start, in the tagline's place (when no match
// waits to be continued); offered once: the pref "tutorial" remembers that it was.
class TutorialOffer : public ComponentOf<TutorialOffer> {
 public:
  GameObject* button = nullptr;   // "Button tutorial"
  GameObject* tagline = nullptr;  // "Text tagline"
  GameObject* continueButton = nullptr;

  void start() override;
};

}  // namespace wc
