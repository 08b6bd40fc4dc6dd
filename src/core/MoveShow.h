#pragma once
// What the eye sees of a move: the cup's picture travelling along the way the reach search
// found (a glide for a step, a hop for each jump of a chain), a sound at every landing, and
// the trace of the last move (a ring on its source, a double line along its path and an
// arrowhead against the cup at its end, in the mover's colour on an edge of the dark ink or the
// light edge, whichever stands further from it; under the cups and over the turn cross, so
// that it never reads as the cross's single lines) until the next move, a take-back or the end
// of the match. Only drawing: positions, the board and every
// timing are the rules' business.
#include <vector>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MoveShow : public ComponentOf<MoveShow> {
 public:
  // Room for the longest chain: landings of a chain share a colour of a four-colouring of
  // the board, so no chain has more than fifteen hops.
  static constexpr int kPathSegments = 16;

  explicit MoveShow(const MatchOptions& o) : options_(o) {}

  GameObject* traceFrom = nullptr;              // "Last move from"
  GameObject* tracePath = nullptr;              // "Last move path"
  GameObject* pathSegment[kPathSegments] = {};  // the line's pieces, children of the path
  GameObject* pathEdge[kPathSegments] = {};     // a light edge under each piece
  GameObject* arrow = nullptr;                  // "Last move arrow", a child of the path
  GameObject* arrowEdge = nullptr;              // its light edge

  void start() override;
  // `cup` (and `disc`, a disc put on it at its target) now stands at the path's end; its
  // picture travels there from the path's start. A path of fewer than two cells is taken
  // as the straight way from `from` to `to`.
  void moved(GameObject* cup, GameObject* disc, const std::vector<Cell>& path, Cell from, Cell to, int mover);
  // A challenge took the last move back: `cup` travels the last path backwards.
  void takenBack(GameObject* cup);
  // The trace of a move made before (a match read back from the store), drawn at once.
  void showLastMove(const LastMove& last);
  void clearTrace();

  // The points a picture passes, in world units, and how it moves along them.
  static std::vector<Vec2> points(const std::vector<Cell>& path);
  static PathStyle styleOf(const std::vector<Cell>& path);

  // Where a piece of the trace stands: its middle, its size (length along its turn) and its
  // turn in degrees. The match and the rules pages' pictures draw the trace from these.
  struct Piece {
    Vec2 at;
    Vec2 size;
    float degrees;
  };
  static constexpr float kLineWidth = 0.09f;  // the double line
  static constexpr float kEdge = 0.025f;      // its light edge's width either side
  // The line from a to b (`edge`: its light edge under it).
  static Piece segment(Vec2 a, Vec2 b, bool edge);
  // The arrowhead on the last point, its tip against the cup standing there.
  static Piece arrowHead(const std::vector<Vec2>& along, bool edge);

 private:
  // The ring on the path's first point and the line along its points.
  void showTrace(const std::vector<Vec2>& along, int mover);

  const MatchOptions& options_;
  std::vector<Cell> lastPath_;
};

}  // namespace wc
