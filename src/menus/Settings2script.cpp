/*
 * Lets the players pick colours and minds, and turns those picks into the colours and seat levels
 * stored for the match. The picks live in static fields, so they outlast the component. The layout
 * comes from Settingsscript::board_setup, which has to be set before start runs. From then on each
 * arrow changes one index or mind in place, and colorupdate or mindupdate derives the results from
 * all of them and refreshes the screen.
 */
#include "menus/Settings2script.h"

#include "menus/Settingsscript.h"

namespace wc {

namespace {
constexpr int kColors = 13;
constexpr int kMinds = 4;
// Reached through tableColor, which replaces two of these entries for particular players.
const Color32 kTable[kColors] = {
    {255, 106, 255, 255}, {255, 216, 0, 255}, {182, 255, 0, 255}, {0, 127, 74, 255}, {0, 255, 255, 255},
    {0, 148, 255, 255},   {72, 0, 255, 255},  {175, 0, 255, 255}, {255, 0, 220, 255}, {96, 96, 96, 255},
    {0, 127, 14, 255},    {0, 74, 127, 255},  {127, 51, 0, 255},
};
// Indexed by the mind value, the same number that mindupdate stores as a seat's level, so the
// order matters.
const char* const kMindLabels[kMinds] = {"Human", "Easy", "Normal", "Hard"};
const char* const kFourRows[4] = {"Player 1 4", "Player 2 4", "Player 3 4", "Player 4 4"};
// The last two names have no trailing 4, unlike the first two; they are lookup keys, not captions.
const char* const kFourMindTexts[4] = {"Text mind 1 4", "Text mind 2 4", "Text mind 3", "Text mind 4"};

void showLabel(const char* textName, int m) { engine().find(textName)->get<Text>()->setText(kMindLabels[m]); }

// The two-row set in the team layout offers only its minds: its swatch goes dark and
// its colour caption (which carries the colour arrows) is hidden.
void keepOnlyMinds(const char* rowName, const char* captionName) {
  GameObject* white = engine().find(rowName)->child("white");
  white->get<Image>()->setEnabled(false);
  white->child("color")->get<Image>()->setEnabled(false);
  white->child(captionName)->setActive(false);
}
}  // namespace

// Returns a reference so that callers can write through it. Any number other than 1, 2 or 3
// reaches player 4's field.
int& Settings2script::holder(int player) {
  switch (player) {
    case 1: return Player_1_color_holder;
    case 2: return Player_2_color_holder;
    case 3: return Player_3_color_holder;
    default: return Player_4_color_holder;
  }
}

int& Settings2script::mind(int player) {
  switch (player) {
    case 1: return Player_1_mind;
    case 2: return Player_2_mind;
    case 3: return Player_3_mind;
    default: return Player_4_mind;
  }
}

// Index 11 gives player 2 {0, 14, 127} where the others get {0, 74, 127}. The index is not checked
// here, so a caller must keep it within 0 to 12, as colorupdate does.
Color32 Settings2script::tableColor(int player, int index) {
  if (player == 2 && index == 11) return {0, 14, 127, 255};
  if (player == 4 && index == 12) return {127, 81, 0, 255};
  return kTable[index];
}

// Minds go back to Human on each visit, and the layout then decides which rows show and which
// colours are offered first. The first indices within a layout all differ, so no two players in
// the match start on the same one.
void Settings2script::start() {
  for (int p = 1; p <= 4; ++p) mind(p) = 0;
  // Look everything up while it is all shown, then hide what the layout does not use.
  GameObject* two[2] = {engine().find("Player 1 2"), engine().find("Player 2 2")};
  GameObject* four[4];
  for (int i = 0; i < 4; ++i) four[i] = engine().find(kFourRows[i]);
  switch (Settingsscript::board_setup) {
    case 1:
      for (GameObject* o : two) o->setActive(true);
      for (GameObject* o : four) o->setActive(false);
      // Players 3 and 4 keep whatever index they had, since this layout does not use them.
      Player_1_color_holder = 9;
      Player_2_color_holder = 12;
      break;
    // Both sets of rows stay active here: the two-row set supplies the minds, the four-row set the
    // colour swatches.
    case 2: {
      for (GameObject* o : four) o->setActive(true);
      GameObject* mindTexts[4];
      for (int i = 0; i < 4; ++i) mindTexts[i] = engine().find(kFourMindTexts[i]);
      for (GameObject* o : mindTexts) o->setActive(false);
      keepOnlyMinds("Player 1 2", "Text color 1");
      keepOnlyMinds("Player 2 2", "Text color 2");
      for (GameObject* o : four) o->get<Text>()->setEnabled(false);
      Player_1_color_holder = 11;
      Player_2_color_holder = 9;
      Player_3_color_holder = 12;
      Player_4_color_holder = 10;
      break;
    }
    case 3:
      for (GameObject* o : four) o->setActive(true);
      for (GameObject* o : two) o->setActive(false);
      Player_1_color_holder = 9;
      Player_2_color_holder = 10;
      Player_3_color_holder = 12;
      Player_4_color_holder = 11;
      break;
    // Any other layout value leaves the rows and colour indices untouched.
    default:
      break;
  }
  // All minds are 0 at this point, so every seat's level becomes 0 in whichever layout is set.
  mindupdate();
  colorupdate();
}

// In the two-player layout with player 1 on 9 and player 2 on 12, stepping player 1 forward gives
// 10, then 11, then 0, because 12 is taken.
void Settings2script::stepColor(int player, int dir) {
  const bool twoPlayers = Settingsscript::board_setup == 1;
  // In the two-player layout players 3 and 4 are not in the match, so their leftover
  // indices do not block players 1 and 2.
  auto counts = [&](int other) {
    if (other == player) return false;
    if (player <= 2 && other >= 3) return !twoPlayers;
    return true;
  };
  auto taken = [&](int index) {
    for (int other = 1; other <= 4; ++other)
      if (counts(other) && holder(other) == index) return true;
    return false;
  };
  // A reference to the stored index, so each trial step is written at once. The loop ends because
  // at most three others can block the 13 colours.
  int& idx = holder(player);
  do {
    // Only the ends of the cycle wrap; a value outside it just steps (and paints nothing).
    idx = dir > 0 ? (idx == kColors - 1 ? 0 : idx + 1) : (idx == 0 ? kColors - 1 : idx - 1);
  } while (taken(idx));
  colorupdate();
}

// Players may share a mind, so unlike stepColor this makes a single step and skips nothing.
void Settings2script::stepMind(int player, int dir) {
  int& m = mind(player);
  // Only Hard wraps to Human and back; a value outside 0 to 3 just steps, and mindupdate
  // leaves such a mind's seats and label alone.
  m = dir > 0 ? (m == kMinds - 1 ? 0 : m + 1) : (m == 0 ? kMinds - 1 : m - 1);
  mindupdate();
}

// The arrow handlers fix the player and the direction: L steps back, R steps forward.
void Settings2script::Color1L() { stepColor(1, -1); }
void Settings2script::Color1R() { stepColor(1, +1); }
void Settings2script::Color2L() { stepColor(2, -1); }
void Settings2script::Color2R() { stepColor(2, +1); }
void Settings2script::Color3L() { stepColor(3, -1); }
void Settings2script::Color3R() { stepColor(3, +1); }
void Settings2script::Color4L() { stepColor(4, -1); }
void Settings2script::Color4R() { stepColor(4, +1); }
void Settings2script::Mind1L() { stepMind(1, -1); }
void Settings2script::Mind1R() { stepMind(1, +1); }
void Settings2script::Mind2L() { stepMind(2, -1); }
void Settings2script::Mind2R() { stepMind(2, +1); }
void Settings2script::Mind3L() { stepMind(3, -1); }
void Settings2script::Mind3R() { stepMind(3, +1); }
void Settings2script::Mind4L() { stepMind(4, -1); }
void Settings2script::Mind4R() { stepMind(4, +1); }

void Settings2script::colorupdate() {
  Color32* fields[4] = {&Player_1_color, &Player_2_color, &Player_3_color, &Player_4_color};
  for (int p = 1; p <= 4; ++p) {
    int idx = holder(p);
    // An index outside the table keeps the player's former colour, which the painting below then
    // shows again.
    if (idx >= 0 && idx < kColors) *fields[p - 1] = tableColor(p, idx);
  }
  auto paint = [](const std::string& row, Color32 c) {
    engine().find(row + "/white/color")->get<Image>()->setColor(Color::from32(c));
  };
  // Only the swatches in use are painted. The team layout takes the other branch, as its two-row
  // swatches are switched off.
  if (Settingsscript::board_setup == 1) {
    paint("Player 1 2", Player_1_color);
    paint("Player 2 2", Player_2_color);
  } else {
    for (int i = 0; i < 4; ++i) paint(kFourRows[i], *fields[i]);
  }
}

// Copies the minds into the seat levels, which are counted from 0 while players are counted from
// 1. With four players, minds 3, 1, 0, 2 give levels {3, 1, 0, 2}; in the other layouts only the
// first two minds are read, and 3 and 1 give {3, 3, 1, 1}.
void Settings2script::mindupdate() {
  int* difficulty = Settingsscript::difficulty;
  auto valid = [](int m) { return m >= 0 && m < kMinds; };
  if (Settingsscript::board_setup == 3) {
    for (int p = 1; p <= 4; ++p) {
      int m = mind(p);
      // An invalid mind must not reach showLabel, which indexes the label array without a check.
      if (!valid(m)) continue;
      difficulty[p - 1] = m;
      showLabel(kFourMindTexts[p - 1], m);
    }
    return;
  }
  // Two rows: player 1 governs seats 1 and 2, player 2 seats 3 and 4.
  if (valid(Player_1_mind)) {
    difficulty[0] = difficulty[1] = Player_1_mind;
    showLabel("Text mind 1 2", Player_1_mind);
  }
  if (valid(Player_2_mind)) {
    difficulty[2] = difficulty[3] = Player_2_mind;
    showLabel("Text mind 2 2", Player_2_mind);
  }
}

// Clears only this class's fields; the layout and seat levels belong to Settingsscript and have
// their own reset.
void Settings2script::resetStatics() {
  Player_1_color_holder = Player_2_color_holder = Player_3_color_holder = Player_4_color_holder = 0;
  Player_1_mind = Player_2_mind = Player_3_mind = Player_4_mind = 0;
  Player_1_color = Player_2_color = Player_3_color = Player_4_color = Color32{};
}

}  // namespace wc
