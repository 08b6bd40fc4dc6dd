#include "scenes/MatchRoom.h"

#include <algorithm>
#include <memory>

#include "scenes/LandscapeKit.h"

namespace wc::scenes {

namespace {
// As designed: 5.70 world units of board at 178 canvas pixels to a unit.
constexpr float kBoardUnits = 5.70f;
constexpr float kDesignedUnit = 178;
constexpr float kDesignedSide = kBoardUnits * kDesignedUnit;
constexpr float kShare = 0.95f;  // of the view's shorter side, at most
// Upright, as designed: 503 pixels above the board (the status in them round 300) and the
// hint and the buttons under it. With the most room: the status in the top 270, the hint, the
// buttons and the banner's strip in the bottom 344 (the buttons end 30 above the strip).
constexpr float kDesignedAbove = 503, kDesignedStatusY = 300;
constexpr float kTop = 270, kBottom = 344;
constexpr float kMostUpright = kCanvasH - kTop - kBottom;
// Lying down, as designed: the board on the left, a column 820 wide round x 1488 on its
// right, the banner from 55 % across. With the most room the column is 600 wide, with 20
// between the board and it and round both.
constexpr float kDesignedColumnX = 1488, kDesignedColumn = 820;
constexpr float kColumn = 600, kMargin = 20;
constexpr float kMostLyingDown = kCanvasH - kColumn - 3 * kMargin;
constexpr float kDesignedBannerLeft = kCanvasH * 0.55f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Room {
  kit::Designed designed;
  Camera camera[2];
  GameObject* status = nullptr;
  GameObject* hint = nullptr;
  GameObject* challenge = nullptr;
  GameObject* playAgain = nullptr;
  GameObject* exit = nullptr;
  GameObject* pause = nullptr;
  GameObject* panel = nullptr;
};

void put(Camera& c, const Camera& designed) {
  c.center = designed.center;
  c.anchor = designed.anchor;
  c.pixelsPerUnit = designed.pixelsPerUnit;
}

// Everything goes from where the design put it towards its place with the most room as the
// board grows, so that a window a little wider than the canvas looks as designed.
void fit(Scene& s, const Room& r, const View& v) {
  const Layout l = engine().layout();
  const int i = static_cast<int>(l);
  r.designed.restore(l);
  put(s.camera, r.camera[i]);
  s.bannerLeft.reset();
  if (l == Layout::Landscape) s.bannerLeft = kDesignedBannerLeft;
  const float side = boardSide(v, l);
  if (side <= kDesignedSide + 0.5f) return;
  const float k = side / kDesignedSide;
  s.camera.pixelsPerUnit = r.camera[i].pixelsPerUnit * k;
  const Vec2 designedBoard = r.camera[i].anchor;  // the board's middle, as designed
  if (l == Layout::Portrait) {
    const float t = (side - kDesignedSide) / (kMostUpright - kDesignedSide);
    const float above = lerp(kDesignedAbove, kTop, t);
    const Vec2 board{designedBoard.x, above + side / 2};
    s.camera.anchor = board;
    const float below = board.y + side / 2 - (designedBoard.y + kDesignedSide / 2);
    const float statusY = lerp(kDesignedStatusY, kTop / 2 + 5, t);
    r.designed.shift(r.status, l, 0, statusY - kDesignedStatusY);
    kit::Designed::resize(r.status, r.status->size.x, std::min(r.status->size.y, 2 * (above - statusY) - 10));
    r.designed.shift(r.hint, l, 0, below);
    for (GameObject* b : {r.challenge, r.playAgain, r.exit}) r.designed.shift(b, l, 0, below);
    r.designed.shift(r.pause, l, v.right() - kCanvasW, 0);
    r.designed.scaleAbout(r.panel, l, designedBoard, board, k);
  } else {
    const float t = (side - kDesignedSide) / (kMostLyingDown - kDesignedSide);
    const float margin = lerp(designedBoard.x - kDesignedSide / 2, kMargin, t);
    const Vec2 board{margin + side / 2, designedBoard.y};
    s.camera.anchor = board;
    const float width = lerp(kDesignedColumn, kColumn, t);
    const float column = lerp(kDesignedColumnX, 2 * kMargin + side + kColumn / 2, t);
    for (GameObject* o : {r.status, r.hint, r.challenge, r.playAgain, r.exit})
      r.designed.shift(o, l, column - kDesignedColumnX, 0);
    kit::Designed::resize(r.status, width, r.status->size.y);
    kit::Designed::resize(r.hint, width, r.hint->size.y);
    kit::Designed::resize(r.challenge, std::min(r.challenge->size.x, width), r.challenge->size.y);
    r.designed.shift(r.pause, l, 0, v.origin.y);
    r.designed.scaleAbout(r.panel, l, designedBoard, board, k);
    s.bannerLeft = lerp(kDesignedBannerLeft, 1.5f * kMargin + side, t);
  }
}
}  // namespace

float boardSide(const View& v, Layout l) {
  if (l == Layout::Portrait) {
    if (v.size.x <= kCanvasW) return kDesignedSide;  // room above and below only
    return std::max(kDesignedSide, std::min(kShare * v.size.x, kMostUpright));
  }
  if (v.size.y <= kCanvasW) return kDesignedSide;
  return std::max(kDesignedSide, std::min(kShare * v.size.y, kMostLyingDown));
}

void useTheRoom(Scene& s) {
  auto r = std::make_shared<Room>();
  r->camera[0] = s.camera;
  r->camera[1] = s.landscapeCamera;
  r->status = kit::named(s, "Text Status");
  r->hint = kit::named(s, "Text hint");
  r->challenge = kit::named(s, "Button challenge");
  r->playAgain = kit::named(s, "Button play again");
  r->exit = kit::named(s, "Button exit");
  r->pause = kit::named(s, "Button pause");
  r->panel = kit::named(s, "Challenge bg");
  for (GameObject* o : {r->status, r->hint, r->challenge, r->playAgain, r->exit, r->pause, r->panel})
    if (!o) return;  // a design without them has nothing to move
  for (GameObject* o : {r->status, r->hint, r->challenge, r->playAgain, r->exit, r->pause, r->panel})
    r->designed.keep(o);
  s.fitView = [&s, r](const View& v) { fit(s, *r, v); };
}

}  // namespace wc::scenes
