#pragma once
// The challenge panel as the match has it: who moved and who challenges, the three options
// and which are picked, the owner's swatch as the verdict is given, and its captions. It
// only draws; its buttons go to the match, which decides.
#include "core/Colours.h"
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class ChallengePanel : public ComponentOf<ChallengePanel> {
 public:
  explicit ChallengePanel(const MatchOptions& o) : options_(o) {}

  // The panel's objects, set by the scene design.
  GameObject* panel = nullptr;             // "Challenge bg"
  GameObject* optionFrame[3] = {};         // "white 1" to "white 3": the seats that may challenge
  GameObject* optionSwatch[3] = {};        // "color option 1" to "color option 3"
  GameObject* optionButton[3] = {};        // "Button option 1" to "Button option 3"
  GameObject* ownerFrame = nullptr;        // "white 4": the cup's owner, shown at the verdict
  GameObject* ownerSwatch = nullptr;       // "color 4"
  GameObject* challengerSwatch = nullptr;  // "color A" in the frame "white A"
  GameObject* moverSwatch = nullptr;       // "color D" in the frame "white D"
  GameObject* confirmButton = nullptr;     // "Button challenge2"
  GameObject* cancelButton = nullptr;      // "Button canel"
  GameObject* ownerText = nullptr;         // "Text is"
  GameObject* loserText = nullptr;         // "Text lost"
  GameObject* cancelledText = nullptr;     // "Text canel"

  // Draws the panel as it stands in the match.
  void show(const Match& m);

 private:
  Color seatColour(int seat) const;

  const MatchOptions& options_;
};

}  // namespace wc
