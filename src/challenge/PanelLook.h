#pragma once
// How the challenge panel reads: the confirm button dimmed until a person has picked a
// colour and lit once one is, and the options a person may not pick (computer seats, the
// mover's partner) covered so they look unavailable; "Button challenge" is dimmed the same
// way while nobody could pick an option. Only looks: the match decides.
#include "challenge/ChallengePanel.h"

namespace wc {

class PanelLook : public ComponentOf<PanelLook> {
 public:
  static inline const Color& kLit = colours::kRed;
  static inline const Color kDimmed{0.42f, 0.27f, 0.27f, 1};
  static inline const Color& kInkLit = colours::kButtonInk;
  static inline const Color kInkDimmed{0.62f, 0.55f, 0.53f, 1};

  explicit PanelLook(const Match& m) : match_(m) {}

  const ChallengePanel* panel = nullptr;
  Text* confirmCaption = nullptr;   // the confirm button's caption
  GameObject* unavailable[3] = {};  // over option k + 1's swatch

  void update() override;
  // A red button and its caption, lit or dimmed.
  static void light(GameObject* button, Text* caption, bool lit);

 private:
  const Match& match_;
};

}  // namespace wc
