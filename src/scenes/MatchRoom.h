#pragma once
// The match on a window with room beside the canvas (a tablet, upright or lying down): the
// board grows into the room, up to 95 % of the view's shorter side, with the status, the
// hint and the buttons beside it; the challenge panel grows with the board it covers. On a
// window of the canvas's shape, or one with the room only above and below (a tall phone),
// everything stands where the design put it.
#include "platform/Engine.h"

namespace wc::scenes {

// Called last in the match's design, once both layouts are placed.
void useTheRoom(Scene& s);

// The board's side in canvas pixels that the match gives it in `view` of layout `l`.
float boardSide(const View& view, Layout l);

}  // namespace wc::scenes
