// The rules pages' board pictures against the match itself: drawn by the desktop shell,
// every cell of the four-player start looks as it does in the match, at the page's scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/BoardRules.h"
#include "platform/desktop/DesktopBackend.h"
#include "scenes/BoardArt.h"
#include "scenes/Program.h"
#include "scenes/RulesPositions.h"

namespace wc {
namespace {

// The canvas point read for a cell, for a board whose middle is at `middle` (world): its
// centre, or on a corner cell a point inside its ring and above or below its upright label,
// towards the board's middle.
Vec2 cellPoint(Vec2 middle, int x, int y) {
  const Vec3 p = rules::cellToPosition({x, y}, 0);
  const float aside = rules::isCorner(x, y) ? (y == 0 ? 0.2f : -0.2f) : 0.0f;
  return engine().scene()->camera.worldToCanvas(
      {p.x + art::kHalfCell + middle.x, p.y + aside + art::kHalfCell + middle.y});
}

int distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(RulesPictures, TheStartPictureShowsEveryCellAsTheMatchDoes) {
  resetProgramState();
  registerScenes(engine());
  matchOptions() = pages::firstOptions(MatchLayout::FourPlayers, CupCount::Three);
  desktop::DesktopBackend shell;
  ASSERT_TRUE(shell.openOffscreen(1080, 1920));
  shell.boot("Game");
  shell.step();
  Color32 game[8][8];
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) game[x][y] = shell.pixelAtCanvas(cellPoint({-art::kHalfCell, -art::kHalfCell}, x, y));

  shell.boot("How to 1");
  shell.step();
  const GameObject* picture = engine().find("Picture start");
  ASSERT_NE(picture, nullptr);
  const Vec2 middle{picture->position().x, picture->position().y};
  int cups = 0;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Color32 c = shell.pixelAtCanvas(cellPoint(middle, x, y));
      if (c.r > 215 && c.g > 215 && c.b > 215) ++cups;
      EXPECT_LE(distance(c, game[x][y]), 36)
          << "cell " << x << "," << y << ": " << int{c.r} << "," << int{c.g} << "," << int{c.b} << " on the page, "
          << int{game[x][y].r} << "," << int{game[x][y].g} << "," << int{game[x][y].b} << " in the match";
    }
  EXPECT_EQ(cups, 12);
  if (const char* dir = std::getenv("WC_TEST_PICTURES")) shell.savePicture(std::string(dir) + "/rules-1.png");
}

}  // namespace
}  // namespace wc
