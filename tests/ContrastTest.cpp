// Every colour a player can choose reads against the board's wood and the table, through the
// edges drawn round it: the side strips, the seat-to-move marker's arrows, the trace's edge.
#include <gtest/gtest.h>

#include "core/Contrast.h"
#include "menus/PlayersScreen.h"

namespace wc {
namespace {

Color rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The board's frame (its gradient's ends and middle) and cells, as assets/board.svg paints them.
const Color kWood[] = {rgb(0x8a, 0x5a, 0x32), rgb(0x6e, 0x44, 0x24), rgb(0x4e, 0x2f, 0x17), rgb(0x5a, 0x3a, 0x22),
                       rgb(0x4b, 0x2f, 0x1b)};

TEST(Contrast, TheMeasureIsTheUsualOne) {
  EXPECT_NEAR(contrast::ratio(rgb(0, 0, 0), rgb(255, 255, 255)), 21.0f, 0.01f);
  EXPECT_NEAR(contrast::ratio(rgb(118, 118, 118), rgb(255, 255, 255)), 4.54f, 0.01f);
  EXPECT_FLOAT_EQ(contrast::ratio(rgb(10, 200, 30), rgb(10, 200, 30)), 1.0f);
}

TEST(Contrast, EverySeatColourReadsAtLeastThreeToOneThroughItsEdges) {
  // The light edge, the outermost line of every strip and of the marker, against the wood and
  // the table; the dark ink, when it is a strip's inner edge, against the light one.
  for (const Color& wood : kWood) EXPECT_GE(contrast::ratio(colours::kLightEdge, wood), 3.0f);
  EXPECT_GE(contrast::ratio(colours::kLightEdge, colours::kPageBg), 3.0f);
  EXPECT_GE(contrast::ratio(colours::kButtonInk, colours::kLightEdge), 3.0f);
  for (int player = 1; player <= 4; ++player)
    for (int index = 0; index < kColourChoices; ++index) {
      const Color c = Color::from32(PlayersScreen::tableColor(player, index));
      // The inner edge (and the marker's arrows) against the colour itself.
      EXPECT_GE(contrast::ratio(c, contrast::inkOn(c)), 3.8f) << "player " << player << " colour " << index;
    }
}

}  // namespace
}  // namespace wc
