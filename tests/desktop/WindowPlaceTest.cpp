// Where the window opens: the screens' usable areas, the place the player left it at, and the
// window manager's frame, against the box SDL is asked for.
#include <gtest/gtest.h>

#include "platform/desktop/WindowPlace.h"

namespace wc::desktop {
namespace {

// One row of the table below. Boxes are written x, y, width, height, and an empty `left` stands
// for no remembered place.
struct PlaceCase {
  const char* what;
  std::vector<WindowBox> screens;
  std::optional<WindowBox> left;
  // Border widths, left then top first. They lie outside `want`: with {2, 30, 2, 2} on 1366 x 768,
  // the height left is 768 - 32 = 736, the width 736 * 9 / 16 = 414, and x is (1366 - 418) / 2 + 2
  // = 476.
  WindowFrame frame;
  WindowBox want;
};

TEST(WindowPlace, FitsTheScreenOrComesBackWhereItWasLeftAndNeverOffIt) {
  const WindowBox laptop{0, 0, 1366, 768}, small{0, 0, 1280, 720}, full{0, 0, 1920, 1080};
  // Its y of 27 shows that results are offset by the area's origin: 27 + (1053 - 992) / 2 + 30
  // gives 87, the half point dropped.
  const WindowBox panelled{0, 27, 1920, 1053};  // a top panel of 27 points
  const PlaceCase cases[] = {
      {"1366 x 768: as tall as the screen, 9:16", {laptop}, {}, {}, {467, 0, 432, 768}},
      {"1280 x 720", {small}, {}, {}, {437, 0, 405, 720}},
      {"a large screen: 540 x 960, centred", {full}, {}, {}, {690, 60, 540, 960}},
      {"the panel and the title bar are kept clear", {panelled}, {}, {2, 30, 2, 2}, {690, 87, 540, 960}},
      {"a small screen with a frame: the frame fits too", {laptop}, {}, {2, 30, 2, 2}, {476, 30, 414, 736}},
      {"left where it was", {full}, WindowBox{100, 50, 700, 900}, {}, {100, 50, 700, 900}},
      {"left in landscape, kept so", {full}, WindowBox{300, 200, 960, 540}, {}, {300, 200, 960, 540}},
      {"left partly off the screen: moved onto it", {laptop}, WindowBox{1200, 500, 432, 768}, {}, {934, 0, 432, 768}},
      {"left larger than the screen is now: shrunk in its shape",
       {small},
       WindowBox{0, 0, 540, 960},
       {},
       {0, 0, 405, 720}},
      {"left on a second screen that is still there",
       {full, {1920, 0, 1366, 768}},
       WindowBox{2200, 100, 400, 600},
       {},
       {2200, 100, 400, 600}},
      {"left on a second screen that has gone: the same size, on the main one",
       {full},
       WindowBox{2200, 100, 400, 600},
       {},
       {760, 240, 400, 600}},
      {"a place smaller than any window: the screen's fit", {full}, WindowBox{10, 10, 20, 20}, {}, {690, 60, 540, 960}},
  };
  for (const PlaceCase& c : cases) {
    // Names the row in a failure, since all rows share one expectation.
    SCOPED_TRACE(c.what);
    const WindowBox got = placeWindow(c.screens, c.left, c.frame);
    EXPECT_EQ(got, c.want) << got.w << "x" << got.h << "+" << got.x << "+" << got.y;
  }
}

// The saved order differs from the box's own, so both directions are checked with four distinct
// numbers; a swapped pair would show.
TEST(WindowPlace, ThePrefHoldsWidthHeightLeftTop) {
  EXPECT_EQ(windowFromPref({432, 768, 467, 0}), (WindowBox{467, 0, 432, 768}));
  EXPECT_EQ(windowToPref({467, -20, 432, 768}), (std::vector<int>{432, 768, 467, -20}));
  // Refused in turn: no values, one too few, a width of 100, a height of 9000, a left of 999999.
  for (const std::vector<int>& bad :
       {std::vector<int>{}, {432, 768, 467}, {100, 768, 0, 0}, {432, 9000, 0, 0}, {432, 768, 999999, 0}})
    EXPECT_FALSE(windowFromPref(bad).has_value());
}

}  // namespace
}  // namespace wc::desktop
