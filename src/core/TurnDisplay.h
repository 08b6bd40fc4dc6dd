#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MatchSetup;

// The turn display: the board's decorations in the colour of the seat to move and the four
// corner labels ("Start" on the seat's own side, "Finish" on its goal side, upright for a
// reader at the bottom edge whoever moves), redrawn when the turn passes.
class TurnDisplay : public ComponentOf<TurnDisplay> {
 public:
  TurnDisplay(const Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  const MatchSetup* pieces = nullptr;  // has the decorations
  Text* labelBL = nullptr;
  Text* labelTL = nullptr;
  Text* labelBR = nullptr;
  Text* labelTR = nullptr;

  // A corner's label while `seat` moves: "Start" or "Finish". Corners in the order TR, TL,
  // BR, BL.
  static const char* cornerLabel(int seat, int corner);

  void update() override;

 private:
  const Match& match_;
  const MatchOptions& options_;
  int shownSeat_ = 0;  // the seat the display was last drawn for
};

}  // namespace wc
