#pragma once
// So that no seat is told by colour alone: on a coloured picture (its parent: a disc, a
// panel swatch, the turn cross's centre, a side strip) a shape by the player's number,
// 1 a circle, 2 a triangle, 3 a square, 4 a diamond: the shape of the seat in play with
// the parent's colour, none for any other. It has no per-frame step: it looks as it starts,
// and whoever colours the parent afterwards calls refreshOn.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class SeatShape : public ComponentOf<SeatShape> {
 public:
  explicit SeatShape(const MatchOptions& o) : options_(o) {}

  // World shapes stand on their parent (which may move), this much nearer the eye.
  static constexpr float kAbove = 0.01f;

  void start() override { refresh(); }
  // Stands on the parent and shows the shape of its colour now.
  void refresh();
  // Refreshes the shapes on `parent` (its children with a SeatShape).
  static void refreshOn(GameObject* parent);

  // The player number whose seat in play has this colour, 0 for none.
  static int playerOfColour(const MatchOptions& o, Color c);

 private:
  const MatchOptions& options_;
};

}  // namespace wc
