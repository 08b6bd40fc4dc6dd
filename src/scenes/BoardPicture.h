#pragma once
// A still picture of a match position for the rules pages, drawn with the match's own
// pieces (BoardArt) at the scale of the page's camera. It is inert: no colliders, no
// components that act, none of the tags the match looks up, so no touch moves anything
// and nothing starts a match.
#include <optional>
#include <string>
#include <vector>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc::art {

struct PositionPicture {
  const Match& match;            // the board (cups, locks, reveals) and the seat to move
  const MatchOptions& options;   // the players' colours and the layout
  std::optional<Cell> selected;  // a cup picked up: its selection marker and its targets
  std::vector<Cell> targets;
  std::vector<Cell> lastMovePath;  // the last move's trace: its source, then every landing cell
};

// The picture's root object, `name`; the board's middle lands on the canvas point `at`.
GameObject* addPositionPicture(Scene& s, const std::string& name, Vec2 at, const PositionPicture& p);

// The shape of each player's colour, by player number: 1 circle, 2 triangle, 3 square,
// 4 diamond, so that no seat is told apart by its colour alone.
const char* playerShape(int player);

}  // namespace wc::art
