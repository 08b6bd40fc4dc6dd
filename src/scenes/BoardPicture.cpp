#include "scenes/BoardPicture.h"

#include "core/Contrast.h"
#include "core/MatchRules.h"
#include "core/MatchSetup.h"
#include "core/MoveShow.h"
#include "core/Seats.h"
#include "core/TurnDisplay.h"
#include "platform/Decimal.h"
#include "scenes/BoardArt.h"
#include "scenes/SceneKit.h"

namespace wc::art {

namespace {

// Depths as the match uses them: the board at the back, the decorations, the trace over them
// and under the cups, the cups, the markers and discs in front.
constexpr float kBoardDepth = 20, kDecorationDepth = 6.5f, kTraceDepth = 6, kCupDepth = 5, kFrontDepth = 0;

// Adds a picture's objects under its root, `shift` world units from where the match has them.
struct Drawing {
  Scene& s;
  GameObject* root;
  Vec2 shift;

  GameObject* piece(const char* name, Piece kind, Vec2 at, float depth, const Color& tint = kit::kWhite) {
    auto o = std::make_unique<GameObject>(name);
    o->setPosition({at.x + shift.x, at.y + shift.y, depth});
    look(o.get(), kind)->setColor(tint);
    return root->addChild(std::move(o));
  }
  GameObject* sprite(const char* name, const char* art, Vec2 at, Vec2 size, float depth, const Color& tint,
                     float degrees = 0) {
    GameObject* o = kit::sprite(root, s, name, art, {at.x + shift.x, at.y + shift.y, depth}, size, tint);
    o->setRotation(degrees);
    return o;
  }
  GameObject* label(const char* name, const std::string& text, Vec2 at, float size, const Color& tint, float depth) {
    GameObject* o = kit::worldText(root, s, name, text.c_str(), {at.x + shift.x, at.y + shift.y, depth}, size, tint);
    o->get<Text>()->bold = true;
    return o;
  }
};

Vec2 cellAt(Cell c) {
  const Vec3 p = rules::cellToPosition(c, 0);
  return {p.x, p.y};
}

Color seatTint(const MatchOptions& o, int seat) {
  return Color::from32(seats::seatColor(o, seat).value_or(Color32{255, 255, 255, 255}));
}

// The seat whose goal line holds a cell (a cup locked there is that seat's own).
int goalLineOwner(Cell c) {
  for (int seat = 1; seat <= kSeats; ++seat)
    if (rules::inGoalLine(seat, c.x, c.y)) return seat;
  return 0;
}

// The disc a cup shows, if it shows one: a locked cup its owner's, a revealed cup that of
// the seat it belongs to; in that seat's colour, with its player's shape.
struct Disc {
  Color tint;
  int player;
};
std::optional<Disc> discOf(const Match& m, const MatchOptions& o, Cell c) {
  const int code = m.board[c.x][c.y];
  int owner = 0;
  if (code == cellcode::kLocked)
    owner = goalLineOwner(c);
  else if (code > cellcode::kRevealed && code <= cellcode::kRevealed + kSeats)
    owner = code - cellcode::kRevealed;
  if (!owner) return std::nullopt;
  return Disc{seatTint(o, owner), seats::playerNumber(owner, o.layout)};
}

bool holdsCup(int code) {
  return (code >= 1 && code <= kSeats) || code == cellcode::kLocked ||
         (code > cellcode::kRevealed && code <= cellcode::kRevealed + kSeats);
}

// The side strip of a seat in play: a bar of its colour along the board's frame on its
// start side, and the player's shape with the player's number just outside it.
void sideStrip(Drawing& p, const MatchOptions& o, int seat) {
  const Color tint = seatTint(o, seat);
  const Color light = kit::kInk;
  const rules::SeatGeometry& g = rules::kSeatGeometry[seat];
  // Outward from the board's middle towards the seat's start side.
  const float out = g.startLine == 0 ? -1.0f : 1.0f;
  const Vec2 middle{-kHalfCell, -kHalfCell};
  auto onSide = [&](float distance) {
    return g.alongRows ? Vec2{middle.x, middle.y + out * distance} : Vec2{middle.x + out * distance, middle.y};
  };
  const Vec2 barSize = g.alongRows ? Vec2{4.05f, 0.1f} : Vec2{0.1f, 4.05f};
  const std::string name = "Seat side " + decimal(seat);
  p.sprite(name.c_str(), "side_strip", onSide(2.91f), barSize, kTraceDepth, tint);
  // Its light edge, as the match's strips have, so that a dark colour reads against the table.
  const Vec2 edgeSize{barSize.x + 0.05f, barSize.y + 0.05f};
  p.sprite("Seat side edge", "strip_edge", onSide(2.91f), edgeSize, kTraceDepth + 0.01f, light);
  const int player = seats::playerNumber(seat, o.layout);
  const Vec2 badge = onSide(3.22f);
  // A light rim behind the shape, so that every colour reads against the dark table.
  p.sprite("Shape rim", playerShape(player), badge, {0.58f, 0.58f}, kCupDepth, light);
  p.sprite("Shape", playerShape(player), badge, {0.48f, 0.48f}, kFrontDepth + 1, tint);
  // The triangle's middle sits low.
  const Vec2 number{badge.x, badge.y - (player == 2 ? 0.06f : 0.0f)};
  p.label("Player number", decimal(player), number, 0.24f, light, kFrontDepth);
}

// The last move's trace as the match draws it: a ring on the source cell, a double line
// through every landing cell and an arrowhead against the cup at its end, in the mover's
// colour on the edge that stands out from it, so that every colour reads against the cells;
// under the cups.
void lastMoveTrace(Drawing& p, const std::vector<Cell>& path, const Color& tint) {
  if (path.empty()) return;
  const Color edge = contrast::inkOn(tint);
  p.sprite("Last move from edge", "trace_ring", cellAt(path.front()), {0.6f, 0.6f}, kTraceDepth + 0.01f, edge);
  p.sprite("Last move from", "trace_ring", cellAt(path.front()), {0.56f, 0.56f}, kTraceDepth, tint);
  std::vector<Vec2> along;
  for (Cell c : path) along.push_back(cellAt(c));
  auto piece = [&](const char* name, const char* art, const MoveShow::Piece& at, float depth, const Color& colour) {
    p.sprite(name, art, at.at, at.size, depth, colour, at.degrees);
  };
  for (std::size_t i = 1; i < along.size(); ++i) {
    piece("Last move path edge", "trace_line", MoveShow::segment(along[i - 1], along[i], true), kTraceDepth + 0.01f,
          edge);
    piece("Last move path", "trace_double", MoveShow::segment(along[i - 1], along[i], false), kTraceDepth, tint);
  }
  if (along.size() >= 2) {
    piece("Last move arrow edge", "trace_arrow", MoveShow::arrowHead(along, true), kTraceDepth - 0.005f, edge);
    piece("Last move arrow", "trace_arrow", MoveShow::arrowHead(along, false), kTraceDepth - 0.01f, tint);
  }
}

}  // namespace

const char* playerShape(int player) {
  static const char* const kShapes[] = {"shape_1", "shape_2", "shape_3", "shape_4"};
  return kShapes[player >= 1 && player <= 4 ? player - 1 : 3];
}

GameObject* addPositionPicture(Scene& s, const std::string& name, Vec2 at, const PositionPicture& pic) {
  const Vec2 world = s.camera.canvasToWorld(at);
  const Vec2 shift{world.x + kHalfCell, world.y + kHalfCell};
  auto rootObj = std::make_unique<GameObject>(name);
  rootObj->setPosition({world.x, world.y, kBoardDepth});
  rootObj->illustration = true;
  Drawing p{s, s.add(std::move(rootObj)), shift};
  const Match& m = pic.match;
  const MatchOptions& o = pic.options;

  addBoard(s, p.root, shift);
  const Color turn = seatTint(o, m.seatToMove);
  p.piece("center", Piece::Centre, {0, 0}, kDecorationDepth, turn);
  // The player to move's shape on the cross's middle.
  p.sprite("Shape", playerShape(seats::playerNumber(m.seatToMove, o.layout)), {-kHalfCell, -kHalfCell}, {0.17f, 0.17f},
           kDecorationDepth - 0.01f, kit::kInk);
  for (Vec2 t : MatchSetup::kTickAt) p.piece("lines", Piece::Tick, t, kDecorationDepth, turn);
  for (Vec2 r : MatchSetup::kRingAt) p.piece("corner_circle", Piece::Ring, r, kDecorationDepth, turn);
  const Cell corners[4] = {{7, 7}, {0, 7}, {7, 0}, {0, 0}};  // TR, TL, BR, BL
  const char* cornerNames[4] = {"Corner TR", "Corner TL", "Corner BR", "Corner BL"};
  for (int i = 0; i < 4; ++i) {
    addCornerLabel(s, p.root, cornerNames[i], corners[i], shift)->setText(TurnDisplay::cornerLabel(m.seatToMove, i));
  }

  for (int seat = 1; seat <= kSeats; ++seat)
    if (rules::seatInPlay(o, seat)) sideStrip(p, o, seat);
  if (!pic.lastMovePath.empty()) lastMoveTrace(p, pic.lastMovePath, seatTint(o, m.lastMove.mover));

  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      if (!holdsCup(m.board[x][y])) continue;
      p.piece("white", Piece::Cup, cellAt({x, y}), kCupDepth);
      if (auto disc = discOf(m, o, {x, y})) {
        p.piece("color_center", Piece::Disc, cellAt({x, y}), kFrontDepth, disc->tint);
        p.sprite("Shape", playerShape(disc->player), cellAt({x, y}), {0.2f, 0.2f}, kFrontDepth - 1, kit::kInk);
      }
    }
  if (pic.selected) p.piece("blue", Piece::Selection, cellAt(*pic.selected), kFrontDepth);
  for (Cell t : pic.targets) p.piece("green", Piece::Target, cellAt(t), kFrontDepth);
  return p.root;
}

}  // namespace wc::art
