#pragma once
// The board's pieces in the scene, as the match has them: it prepares a match when the
// game scene starts (the banner, the screen kept awake, the starting position, or the board
// of a match read back from the store as it stands, the decorations and the cups), and from
// then on keeps the cups, the discs, the selection's markers and the wait object where the
// match says they are. It holds every piece it made, so it never has to look one up.
#include <optional>
#include <vector>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MatchSetup : public ComponentOf<MatchSetup> {
 public:
  MatchSetup(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* cupTemplate = nullptr;     // a cup, tag "unclicked" ("clicked" while selected)
  GameObject* tickTemplate = nullptr;    // board decoration: the ticks of the middle cross
  GameObject* ringTemplate = nullptr;    // board decoration: a corner's ring
  GameObject* centreTemplate = nullptr;  // board decoration: the middle
  GameObject* discTemplate = nullptr;    // the disc on a locked or revealed cup, tag "color"
  GameObject* markerTemplate = nullptr;  // the selection marker
  GameObject* targetTemplate = nullptr;  // a target marker, tag "green"
  GameObject* waitTemplate = nullptr;    // the wait object, there while the turn runs on its own

  // The scene's buttons and the challenge panel, hidden until the match shows them.
  GameObject* challengeButton = nullptr;  // "Button challenge"
  Text* challengeCaption = nullptr;       // its caption, dimmed with it
  GameObject* playAgainButton = nullptr;  // "Button play again"
  GameObject* exitButton = nullptr;       // "Button exit"
  GameObject* challengePanel = nullptr;   // "Challenge bg"
  GameObject* pauseButton = nullptr;      // "Button pause", shown until the end of the match

  void start() override;

  // Every cup and disc of the board as it stands, in place of the ones there were (a match
  // read back, or a position made by hand): a cup on every cup code, a disc in its owner's
  // colour on every locked or revealed one; row by row from the bottom.
  void setOutPieces();
  // The cup at `from` went to `to`; with `discsGone`, the discs at `from` go; with `goal`, a
  // disc in the colour of cup code `cup` is put on it. The cup and that disc, either may be none.
  struct Moved {
    GameObject* cup = nullptr;
    GameObject* disc = nullptr;
  };
  Moved moveCup(Cell from, Cell to, int cup, bool goal, bool discsGone);
  // The cup at `to` goes back to `from`; that cup, if there was one.
  GameObject* takeCupBack(Cell from, Cell to);
  // The selection marker on the selected cup (tagged "clicked") and a target marker on each
  // target, or none.
  void showSelection(const std::optional<Selection>& selection);
  // The wait object "Wait script(Clone)" is there exactly while the turn runs on its own.
  void showTurnRunning(bool running);
  // The board's decorations, which take the colour of the seat to move.
  const std::vector<GameObject*>& decorations() const { return decorations_; }

  // How far back the decorations stand: behind the last move's trace and the cups.
  static constexpr float kDecorationDepth = 5.7f;
  // Where the decorations stand, before their sprites' offsets: the middle cross's twelve
  // ticks and the four corner rings.
  static constexpr Vec2 kTickAt[12] = {{2.025f, 0},  {1.35f, 0},   {0.675f, 0},  {0, 2.025f},
                                       {0, 1.35f},   {0, 0.675f},  {-2.025f, 0}, {-1.35f, 0},
                                       {-0.675f, 0}, {0, -2.025f}, {0, -1.35f},  {0, -0.675f}};
  static constexpr Vec2 kRingAt[4] = {{-2.025f, 2.7f}, {2.7f, -2.025f}, {-2.025f, -2.025f}, {2.7f, 2.7f}};

 private:
  GameObject* addCup(Cell c);
  GameObject* addDisc(Cell c, const Color& colour);
  GameObject* cupAt(Cell c) const;
  void removeDiscsAt(Cell c);
  void forget(GameObject*& o);

  Match& match_;
  const MatchOptions& options_;
  std::vector<GameObject*> cups_;  // in the order they were made
  std::vector<GameObject*> discs_;
  std::vector<GameObject*> decorations_;
  GameObject* marker_ = nullptr;
  GameObject* selectedCup_ = nullptr;
  std::vector<GameObject*> targets_;
  std::optional<Selection> shownSelection_;
  GameObject* wait_ = nullptr;
  Color discColour_ = Color::white();  // the last owner's colour a disc was given
};

}  // namespace wc
