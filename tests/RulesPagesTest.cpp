// The rules pages: their pictures are stills that nothing can act on, their own texts are
// readable on a phone, and the pictures show the positions the rules make.
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "MenusFixture.h"

namespace wc::test {
namespace {

const char* const kPages[] = {"How to 1", "How to 2", "How to 3"};

// The picture an object belongs to (a root named "Picture ..."), or null.
const GameObject* pictureOf(const GameObject& o) {
  const GameObject* root = &o;
  while (root->parent()) root = root->parent();
  return root->name().rfind("Picture ", 0) == 0 ? root : nullptr;
}

class RulesPagesTest : public MenusTest {};

TEST_F(RulesPagesTest, PicturesTakeNoTouchAndStartNothing) {
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    resetProgramState();
    boot(page);
    d.frame();
    int pictures = 0;
    engine().forEachShown([&](GameObject& o) {
      if (!pictureOf(o)) return;
      if (!o.parent()) ++pictures;
      for (const auto& c : o.components()) {
        const Component* comp = c.get();
        EXPECT_TRUE(dynamic_cast<const SpriteRenderer*>(comp) || dynamic_cast<const Text*>(comp) ||
                    dynamic_cast<const Image*>(comp))
            << o.name() << " carries more than a picture";
      }
    });
    EXPECT_GE(pictures, 1);
    Match before = currentMatch();
    // Touch everywhere above the buttons (the first page's "Learn to play" included).
    for (float y = 260; y < 1530; y += 30)
      for (float x = 10; x < kCanvasW; x += 30) {
        engine().pointerDownCanvas({x, y});
        d.frame();
      }
    d.advance(5);
    EXPECT_EQ(engine().sceneName(), page);
    EXPECT_FALSE(engine().nextDue().has_value()) << "something waits on a rules page";
    EXPECT_EQ(std::memcmp(&before.board, &currentMatch().board, sizeof before.board), 0);
    EXPECT_EQ(before.seatToMove, currentMatch().seatToMove);
    EXPECT_EQ(d.ads.banners, 0) << "a match set itself up";
  }
}

// A 1080-pixel canvas shown 390 CSS pixels wide: 12 CSS pixels are about 33 canvas pixels.
TEST_F(RulesPagesTest, ThePagesOwnTextsAreAtLeastTwelveCssPixelsOnAPhone) {
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    boot(page);
    d.frame();
    int texts = 0;
    engine().forEachShown([&](GameObject& o) {
      const Text* t = o.get<Text>();
      if (!t || !t->enabled() || t->text().empty() || pictureOf(o)) return;
      ++texts;
      EXPECT_TRUE(o.ui()) << o.name();
      EXPECT_GE(t->fontSize * 390 / kCanvasW, 12.0f) << o.name() << ": " << t->text();
    });
    EXPECT_GE(texts, 4);
  }
}

std::set<std::pair<int, int>> cellsOf(const char* picture, const char* piece) {
  std::set<std::pair<int, int>> cells;
  const GameObject* root = engine().find(picture);
  if (!root) return cells;
  const Vec3 middle = root->position();
  for (const auto& c : root->children())
    if (c->name() == piece) {
      const Vec3 p = c->position();
      // Cell centres lie 0.675 k - 2.3625 from the board's middle.
      auto index = [](float fromMiddle) { return static_cast<int>(std::lround((fromMiddle + 2.3625f) / 0.675f)); };
      cells.insert({index(p.x - middle.x), index(p.y - middle.y)});
    }
  return cells;
}

TEST_F(RulesPagesTest, PicturesShowTheSeatsInPlayAndTheRulesTargets) {
  using Cells = std::set<std::pair<int, int>>;
  boot("How to 1");
  d.frame();
  for (const char* side : {"Seat side 1", "Seat side 2", "Seat side 3", "Seat side 4"})
    EXPECT_TRUE(shown(std::string("Picture start/") + side)) << side;
  EXPECT_EQ(cellsOf("Picture start", "white"),
            (Cells{{3, 7}, {4, 7}, {5, 7}, {7, 2}, {7, 3}, {7, 4}, {2, 0}, {3, 0}, {4, 0}, {0, 3}, {0, 4}, {0, 5}}));

  // Two players: only the top and bottom sides, numbered 1 and 2; the cup picked up at
  // (3, 1) steps four ways or jumps once or twice up the middle.
  boot("How to 2");
  d.frame();
  EXPECT_TRUE(shown("Picture move/Seat side 1"));
  EXPECT_TRUE(shown("Picture move/Seat side 3"));
  EXPECT_FALSE(shown("Picture move/Seat side 2"));
  EXPECT_FALSE(shown("Picture move/Seat side 4"));
  std::multiset<std::string> numbers;
  for (const auto& c : engine().find("Picture move")->children())
    if (c->name() == "Player number") numbers.insert(c->get<Text>()->text());
  EXPECT_EQ(numbers, (std::multiset<std::string>{"1", "2"}));
  EXPECT_EQ(cellsOf("Picture move", "blue"), (Cells{{3, 1}}));
  EXPECT_EQ(cellsOf("Picture move", "green"), (Cells{{2, 1}, {4, 1}, {2, 2}, {4, 2}, {3, 3}, {3, 5}}));
  EXPECT_EQ(cellsOf("Picture move", "Last move from"), (Cells{{5, 7}}));

  // The goal line: one cup locked, one revealed, each with its owner's disc.
  boot("How to 3");
  d.frame();
  EXPECT_EQ(cellsOf("Picture goal", "color_center"), (Cells{{2, 7}, {6, 7}}));
  // The trace as the match draws it: seat 3's last move, (5, 6) to (6, 7), up and to the
  // right, turned as the match turns it, with its arrowhead.
  GameObject* line = engine().find("Picture goal/Last move path");
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->rotation(), 45);
  EXPECT_FLOAT_EQ(engine().find("Picture goal/Last move arrow")->rotation(), 45);
  // The panel beside the two-player board is a two-player one: the one other player alone.
  EXPECT_TRUE(shown("Picture challenge"));
  EXPECT_FALSE(shown("Picture challenge/white 1"));
  EXPECT_TRUE(shown("Picture challenge/white 2"));
  EXPECT_FALSE(shown("Picture challenge/white 3"));
}

}  // namespace
}  // namespace wc::test
