#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

// Prepares a match when the game scene starts: the banner, the screen kept awake, the
// starting position on the board and in the knowledge layers (or the board of a match read
// back from the store, as it stands), the end-of-match buttons and the challenge panel
// found and hidden, the decorations and the cups.
class MatchSetup : public ComponentOf<MatchSetup> {
 public:
  MatchSetup(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* cupTemplate = nullptr;
  GameObject* tickTemplate = nullptr;    // board decoration: the ticks of the middle cross
  GameObject* ringTemplate = nullptr;    // board decoration: a corner's ring
  GameObject* centreTemplate = nullptr;  // board decoration: the middle
  GameObject* discTemplate = nullptr;    // the disc on a locked or revealed cup

  // Found when the match starts, while they are still shown, and then hidden.
  GameObject* challengeButton = nullptr;  // "Button challenge"
  GameObject* playAgainButton = nullptr;  // "Button play again"
  GameObject* exitButton = nullptr;       // "Button exit"
  GameObject* challengePanel = nullptr;   // "Challenge bg"
  GameObject* pauseButton = nullptr;      // "Button pause", shown until the winner is

  void start() override;

  // Where the decorations stand, before their sprites' offsets: the middle cross's twelve
  // ticks and the four corner rings.
  static constexpr Vec2 kTickAt[12] = {{2.025f, 0},  {1.35f, 0},   {0.675f, 0},  {0, 2.025f},
                                       {0, 1.35f},   {0, 0.675f},  {-2.025f, 0}, {-1.35f, 0},
                                       {-0.675f, 0}, {0, -2.025f}, {0, -1.35f},  {0, -0.675f}};
  static constexpr Vec2 kRingAt[4] = {{-2.025f, 2.7f}, {2.7f, -2.025f}, {-2.025f, -2.025f}, {2.7f, 2.7f}};

 private:
  Match& match_;
  const MatchOptions& options_;
};

}  // namespace wc
