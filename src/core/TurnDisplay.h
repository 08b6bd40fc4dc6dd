#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

// Starts the match (seat 3 moves first) and keeps the turn display current: the tagged
// decorations in the colour of the seat to move and the four corner labels.
class TurnDisplay : public ComponentOf<TurnDisplay> {
 public:
  TurnDisplay(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* waitTemplate = nullptr;  // the wait object that passes the turn on
  Text* labelBL = nullptr;
  Text* labelTL = nullptr;
  Text* labelBR = nullptr;
  Text* labelTR = nullptr;

  // A corner's label while `seat` moves: its text ("Start" or "Finish") and tilt in degrees.
  // Corners in the order TR, TL, BR, BL.
  struct CornerLabel {
    const char* text;
    float angle;
  };
  static CornerLabel cornerLabel(int seat, int corner);

  void start() override;   // match start
  void update() override;  // the turn display

 private:
  Match& match_;
  const MatchOptions& options_;
  int shownSeat_ = 0;  // the seat the display was last drawn for
};

}  // namespace wc
