// Match options and player colours and kinds, driven through their screens.
#include <array>
#include <vector>

#include "MenusFixture.h"
#include "menus/MatchOptionsScreen.h"
#include "menus/PlayersScreen.h"

namespace wc::test {
namespace {

// Drives "Setting 1" and "Setting 2" by button name and checks both what they leave in
// matchOptions() and what they show as alphas, labels and swatches. The options outlive a change
// of scene, so the table-driven tests call resetProgramState() before each case, while other tests
// open a screen again without a reset to see what carries over. openPlayers() goes through
// "Setting 1" first, because the layout chosen there decides the colours, rows and arrows of
// "Setting 2". Players and seats are numbered from 1 throughout.
const char* const kOptionButtons[5] = {"Button 3 player", "Button 6 player", "Button 2player", "Button 22player",
                                       "Button 4player"};

// Reads the alphas in the order of kOptionButtons: two cup buttons, then three layout buttons. A
// button that cannot be found gives -1, which no expected row holds, so it fails the comparison
// instead of crashing the test.
std::array<float, 5> optionAlphas() {
  std::array<float, 5> out{};
  for (int i = 0; i < 5; ++i) {
    GameObject* b = engine().find(kOptionButtons[i]);
    out[i] = b ? b->get<Button>()->image()->color().a : -1.0f;
  }
  return out;
}

class OptionsTest : public MenusTest {};

TEST_F(OptionsTest, OptionButtonsSetTheFieldsAndMarkOneButtonPerGroup) {
  struct Case {
    std::vector<const char*> presses;
    int cups, setup;
    std::array<float, 5> alphas;  // 3 player, 6 player, 2player, 22player, 4player
  };
  // Cups and layout are separate groups. From the opening 255, 0, 255, 0, 0, "Button 6 player"
  // moves the first 255 to slot 1 and leaves the layout slots alone. Pressing a choice that is
  // already made keeps it; it does not toggle it off.
  const Case cases[] = {
      {{}, 1, 1, {255, 0, 255, 0, 0}},
      {{"Button 6 player"}, 2, 1, {0, 255, 255, 0, 0}},
      {{"Button 6 player", "Button 3 player"}, 1, 1, {255, 0, 255, 0, 0}},
      {{"Button 22player"}, 1, 2, {255, 0, 0, 255, 0}},
      {{"Button 4player", "Button 4player"}, 1, 3, {255, 0, 0, 0, 255}},
      {{"Button 4player", "Button 2player"}, 1, 1, {255, 0, 255, 0, 0}},
      {{"Button 3 player", "Button 2player"}, 1, 1, {255, 0, 255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses.empty() ? "opening" : c.presses.back());
    resetProgramState();
    boot("Setting 1");
    for (const char* p : c.presses) ASSERT_TRUE(press(p));
    EXPECT_EQ(static_cast<int>(matchOptions().cups), c.cups);
    EXPECT_EQ(static_cast<int>(matchOptions().layout), c.setup);
    EXPECT_EQ(optionAlphas(), c.alphas);
    // Only the alpha marks the choice; the colour itself stays white on the 0..255 scale.
    GameObject* b = engine().find("Button 3 player");
    EXPECT_EQ(b->get<Button>()->image()->color().r, 255.0f);
  }
}

TEST_F(OptionsTest, OpeningAfterASixCupFourPlayerMatchStartsAgainFromTheDefaults) {
  boot("Menu");
  // Plays through to a real match with both groups away from their defaults, so that leftovers
  // from either one would show when "Setting 1" opens again.
  ASSERT_TRUE(pressAll({"Button Setting1", "Button 6 player", "Button 4player", "Button Setting2", "Button Game"}));
  ASSERT_EQ(engine().sceneName(), "Game");
  d.advance(1.0);
  EXPECT_EQ(engine().findWithTag("unclicked").size(), 24u) << "six cups for each of four seats";

  engine().loadScene("Menu");
  d.frame();
  ASSERT_TRUE(press("Button Setting1"));
  EXPECT_EQ(matchOptions().cups, CupCount::Three);
  EXPECT_EQ(matchOptions().layout, MatchLayout::TwoPlayers);
  EXPECT_EQ(optionAlphas(), (std::array<float, 5>{255, 0, 255, 0, 0}));
}

// ---------------------------------------------------------------- Setting 2

class PlayersTest : public MenusTest {
 protected:
  // Opens "Setting 2" the way a player does, with the layout chosen on "Setting 1".
  void openPlayers(int layout) {
    boot("Setting 1");
    const char* layoutButton[3] = {"Button 2player", "Button 22player", "Button 4player"};
    // Layouts count from 1 and the array from 0, so layout 3 presses "Button 4player". The
    // argument must be 1, 2 or 3.
    ASSERT_TRUE(press(layoutButton[layout - 1]));
    ASSERT_TRUE(press("Button Setting2"));
    ASSERT_EQ(engine().sceneName(), "Setting 2");
  }
  // Element 0 of the result is player 1, because slot 0 of colourIndex is skipped.
  static std::array<int, 4> holders() {
    return {matchOptions().colourIndex[1], matchOptions().colourIndex[2], matchOptions().colourIndex[3],
            matchOptions().colourIndex[4]};
  }
  // seatLevel goes by seat, while mind goes by player. There are four seats in every layout, even
  // where only two minds govern them.
  static std::array<int, 4> difficulty() {
    return {matchOptions().seatLevel[1], matchOptions().seatLevel[2], matchOptions().seatLevel[3],
            matchOptions().seatLevel[4]};
  }
  // Reads the colour actually painted in a row, to compare with the stored one. A row that is not
  // found gives -1 in each channel, which no colour made by Color::from32 equals.
  static Color swatch(const std::string& row) {
    GameObject* o = engine().find(row + "/white/color");
    return o ? o->get<Image>()->color() : Color{-1, -1, -1, -1};
  }
};

TEST_F(PlayersTest, OpeningSetsTheLayoutsDefaultColours) {
  struct Case {
    int layout;
    std::array<int, 4> holders;
  };
  // Layout 1 leaves players 3 and 4 as they were (0 at program start).
  for (Case c : {Case{1, {9, 12, 0, 0}}, Case{2, {11, 9, 12, 10}}, Case{3, {9, 10, 12, 11}}}) {
    SCOPED_TRACE(c.layout);
    resetProgramState();
    openPlayers(c.layout);
    EXPECT_EQ(holders(), c.holders);
  }
}

TEST_F(PlayersTest, ColourArrowsStepPastTakenColoursAndWrap) {
  struct Case {
    const char* what;
    int earlierLayout;  // a visit before this one (0: none)
    int layout;
    std::vector<const char*> presses;
    std::array<int, 4> holders;
  };
  // An arrow moves one step within 0 to 12 and goes on the same way while another player in play
  // holds the index. In layout 3 player 1 starts at 9; 10, 11 and 12 belong to players 2, 4 and 3,
  // and after 12 comes 0, which is free. In the fifth case player 2 goes to 0, player 1 climbs
  // from 9 to 12, and player 2's step left then passes over 12 to 11.
  const Case cases[] = {
      {"player 1 passes over 10, 11 and 12 to 0", 0, 3, {"Button Color1R"}, {0, 10, 12, 11}},
      {"players 3 and 4 do not count in two-player matches", 2, 1, {"Button Color1R"}, {10, 12, 12, 10}},
      {"right of 12 is 0", 0, 1, {"Button Color2R"}, {9, 0, 0, 0}},
      {"left of 0 is 12", 0, 1, {"Button Color2R", "Button Color2L"}, {9, 12, 0, 0}},
      {"left of 0 is 11 when player 1 holds 12",
       0,
       1,
       {"Button Color2R", "Button Color1R", "Button Color1R", "Button Color1R", "Button Color2L"},
       {12, 11, 0, 0}},
      {"player 3 wraps to 0 in the team layout", 0, 2, {"Button Color3R"}, {11, 9, 0, 10}},
      {"player 4 skips players 1 and 3", 0, 2, {"Button Color4R"}, {11, 9, 12, 0}},
      {"player 2 passes over player 1's 9 leftwards", 0, 3, {"Button Color2L"}, {9, 8, 12, 11}},
      {"player 4 passes over 10 and 9 leftwards", 0, 3, {"Button Color4L"}, {9, 10, 12, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetProgramState();
    // The reset comes before the earlier visit and not between the two, so the colours of players
    // 3 and 4 survive. After layout 2 and then layout 1 the indices are 9, 12, 12, 10, and player
    // 1 may still step to 10 although player 4's slot holds it.
    if (c.earlierLayout) openPlayers(c.earlierLayout);
    openPlayers(c.layout);
    for (const char* p : c.presses) ASSERT_TRUE(press(p));
    EXPECT_EQ(holders(), c.holders);
  }
}

TEST_F(PlayersTest, TableColoursWithThePerPlayerExceptionsReachFieldsAndSwatches) {
  // Index 11: player 1 in the team layout's defaults; player 2 by one step left in layout 1.
  openPlayers(2);
  EXPECT_EQ(matchOptions().colour[1], (Color32{0, 74, 127, 255}));
  EXPECT_EQ(matchOptions().colour[3], (Color32{127, 51, 0, 255}));
  EXPECT_EQ(matchOptions().colour[2], (Color32{96, 96, 96, 255}));
  EXPECT_EQ(matchOptions().colour[4], (Color32{0, 127, 14, 255}));
  // The field is a Color32 and the image gives a Color, so the expected value is converted before
  // the two are compared.
  EXPECT_EQ(swatch("Player 1 4"), Color::from32({0, 74, 127, 255}));
  EXPECT_EQ(swatch("Player 4 4"), Color::from32({0, 127, 14, 255}));

  // No reset is needed here: opening the screen writes the defaults of the new layout, which takes
  // player 2 from 9 to 12.
  openPlayers(1);
  EXPECT_EQ(matchOptions().colour[2], (Color32{127, 51, 0, 255})) << "no exception for player 2 at 12";
  ASSERT_TRUE(press("Button Color2L"));
  EXPECT_EQ(matchOptions().colourIndex[2], 11);
  // Player 1 had 0, 74, 127 at this same index 11, so a colour follows from the index and the
  // player together, not from the index alone.
  EXPECT_EQ(matchOptions().colour[2], (Color32{0, 14, 127, 255}));
  EXPECT_EQ(swatch("Player 2 2"), Color::from32({0, 14, 127, 255}));

  openPlayers(3);
  EXPECT_EQ(matchOptions().colour[4], (Color32{0, 74, 127, 255})) << "no exception for player 4 at 11";
  // The order matters. Player 3 first leaves 12 for 0, so player 4 can step from 11 to 12; the
  // other way round player 4 would pass over 12 and land on 0.
  ASSERT_TRUE(pressAll({"Button Color3R", "Button Color4R"}));
  EXPECT_EQ(matchOptions().colourIndex[4], 12);
  // The exception for player 4: at index 12 players 2 and 3 have a green of 51 where player 4 has
  // 81.
  EXPECT_EQ(matchOptions().colour[4], (Color32{127, 81, 0, 255}));
  EXPECT_EQ(swatch("Player 4 4"), Color::from32({127, 81, 0, 255}));
}

TEST_F(PlayersTest, MindArrowsWrapBothWays) {
  openPlayers(1);
  // Minds run from 0, Human, to 4, Expert, so left from 0 gives 4 and right from 4 gives 0.
  ASSERT_TRUE(press("Button Mind1L"));
  EXPECT_EQ(matchOptions().mind[1], 4);
  EXPECT_EQ(label("Text mind 1 2"), "Expert");
  ASSERT_TRUE(press("Button Mind1R"));
  EXPECT_EQ(matchOptions().mind[1], 0);
  EXPECT_EQ(label("Text mind 1 2"), "Human");

  openPlayers(3);
  // One full turn from Human: the fifth press must come back to where it began.
  const char* labels[] = {"Easy", "Normal", "Hard", "Expert", "Human"};
  for (const char* l : labels) {
    ASSERT_TRUE(press("Button Mind4R"));
    EXPECT_EQ(label("Text mind 4"), l);
  }
}

TEST_F(PlayersTest, MindsFillTheSeatDifficultyTableByLayout) {
  struct Case {
    int layout;
    std::vector<const char*> presses;
    std::array<int, 4> difficulty;
    const char* text;
    const char* shows;
  };
  // In the team layout each mind fills two seats: two steps on mind 2 and one on mind 1 give seats
  // 1 and 2 level 1, and seats 3 and 4 level 2. That case stands twice because a case checks one
  // label. In layout 3 each player has a seat of their own: one step left from 0 gives player 1
  // level 4, and two steps left give player 4 level 3, "Hard".
  const Case cases[] = {
      // Two players: player 2 governs seat 3 (and seat 4, out of play).
      {1, {"Button Mind2R"}, {0, 0, 1, 1}, "Text mind 2 2", "Easy"},
      {2, {"Button Mind2R", "Button Mind2R", "Button Mind1R"}, {1, 1, 2, 2}, "Text mind 2 2", "Normal"},
      {2, {"Button Mind2R", "Button Mind2R", "Button Mind1R"}, {1, 1, 2, 2}, "Text mind 1 2", "Easy"},
      {3, {"Button Mind3R"}, {0, 0, 1, 0}, "Text mind 3", "Easy"},
      {3,
       {"Button Mind1L", "Button Mind2R", "Button Mind3R", "Button Mind3R", "Button Mind4L", "Button Mind4L"},
       {4, 1, 2, 3},
       "Text mind 4",
       "Hard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    resetProgramState();
    openPlayers(c.layout);
    for (const char* p : c.presses) ASSERT_TRUE(press(p));
    EXPECT_EQ(difficulty(), c.difficulty);
    EXPECT_EQ(label(c.text), c.shows);
  }
}

TEST_F(PlayersTest, ReopeningAfterAMatchWithAComputerPlayerResetsEveryMind) {
  openPlayers(3);
  // Leaves player 1 at 4 and player 3 at 1, so the match begins with levels that a reset has to
  // clear.
  ASSERT_TRUE(pressAll({"Button Mind1L", "Button Mind3R"}));
  ASSERT_TRUE(press("Button Game"));
  d.advance(1.0);
  ASSERT_EQ(engine().sceneName(), "Game");
  // Loaded directly and not through "Setting 1", so the layout is still four players and the
  // labels below are those of the four-row set.
  engine().loadScene("Setting 2");
  d.frame();
  EXPECT_EQ(difficulty(), (std::array<int, 4>{0, 0, 0, 0}));
  for (const char* t : {"Text mind 1 4", "Text mind 2 4", "Text mind 3", "Text mind 4"}) EXPECT_EQ(label(t), "Human");
  EXPECT_EQ(matchOptions().mind[1], 0);
}

// Which row set holds an object: the name of its "Player N 2" / "Player N 4" ancestor.
std::string rowOf(GameObject* o) {
  // Begins with the object itself and climbs to the root, so the nearest name starting with
  // "Player " wins. An object under no such row gives an empty string.
  for (; o; o = o->parent())
    if (o->name().rfind("Player ", 0) == 0) return o->name();
  return "";
}

TEST_F(PlayersTest, EachLayoutOffersExactlyItsArrows) {
  struct Case {
    int layout;
    const char* set;  // suffix of the row that must carry each shown arrow
    std::vector<std::string> shown, hidden;
  };
  // Each stem stands for a left and a right arrow, so the four stems of layout 1's shown list
  // become eight button names.
  auto arrowsOf = [](std::initializer_list<const char*> stems) {
    std::vector<std::string> out;
    for (const char* st : stems) {
      out.push_back(std::string("Button ") + st + "L");
      out.push_back(std::string("Button ") + st + "R");
    }
    return out;
  };
  const Case cases[] = {
      {1, " 2", arrowsOf({"Color1", "Color2", "Mind1", "Mind2"}), arrowsOf({"Color3", "Color4", "Mind3", "Mind4"})},
      {2, "", arrowsOf({"Color1", "Color2", "Color3", "Color4", "Mind1", "Mind2"}), arrowsOf({"Mind3", "Mind4"})},
      {3, " 4", arrowsOf({"Color1", "Color2", "Color3", "Color4", "Mind1", "Mind2", "Mind3", "Mind4"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    resetProgramState();
    openPlayers(c.layout);
    for (const std::string& n : c.shown) {
      GameObject* b = engine().find(n);
      ASSERT_NE(b, nullptr) << n;
      std::string row = rowOf(b);
      // The last two characters of the row's name, a blank and a digit, tell the set. Layout 2
      // draws on both sets, so its own suffix is left empty and the arrow's name decides: "Button
      // Mind1L" must sit under a row ending in " 2".
      if (c.layout == 2)  // colours from the four rows, minds from the two rows
        EXPECT_EQ(row.substr(row.size() - 2), n.find("Color") != std::string::npos ? " 4" : " 2") << n;
      else
        EXPECT_EQ(row.substr(row.size() - 2), c.set) << n;
      // Being present is not enough: a touch at the arrow's centre must reach the arrow itself and
      // not a button lying over it.
      EXPECT_EQ(engine().buttonAt({b->position().x, b->position().y}), b) << n << " is covered";
    }
    for (const std::string& n : c.hidden) EXPECT_FALSE(shown(n)) << n;
  }
}

TEST_F(PlayersTest, TeamLayoutShowsFourColoursAndTwoMinds) {
  openPlayers(2);
  for (const char* t : {"Text mind 1 4", "Text mind 2 4", "Text mind 3", "Text mind 4", "Player 1 2/white/Text color 1",
                        "Player 2 2/white/Text color 2"})
    EXPECT_FALSE(shown(t)) << t;
  // These two rows are still needed for their mind labels, so only their colour images are
  // switched off.
  for (const char* row : {"Player 1 2", "Player 2 2"}) {
    GameObject* white = engine().find(std::string(row) + "/white");
    ASSERT_NE(white, nullptr);
    EXPECT_FALSE(white->get<Image>()->enabled());
    EXPECT_FALSE(white->child("color")->get<Image>()->enabled());
  }
  for (const char* row : {"Player 1 4", "Player 2 4", "Player 3 4", "Player 4 4"}) {
    GameObject* r = engine().find(row);
    ASSERT_NE(r, nullptr) << row;
    // The row's own text is off while the swatch below it is still drawn, so the row itself has to
    // stay in use.
    EXPECT_FALSE(r->get<Text>()->enabled()) << row;
    EXPECT_TRUE(r->child("white/color")->get<Image>()->enabled()) << row;
  }
  EXPECT_EQ(label("Text mind 1 2"), "Human");

  // A touch where player 3's hidden mind arrow would be reaches nothing.
  GameObject* hidden = engine().scene()->roots().front().get();
  // Takes the button from its root by path, since its position is needed although it is not shown.
  for (auto& root : engine().scene()->roots())
    if (root->name() == "Player 3 4") hidden = root->child("Text mind 3/Button Mind3R");
  ASSERT_NE(hidden, nullptr);
  // Sent by position and not by name, as a finger would do it. If the hidden arrow still answered,
  // player 3's mind would go from 0 to 1.
  engine().pointerDownCanvas({hidden->position().x, hidden->position().y});
  d.frame();
  EXPECT_EQ(matchOptions().mind[3], 0);
  EXPECT_EQ(difficulty(), (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace wc::test
