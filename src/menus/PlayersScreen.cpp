#include "menus/PlayersScreen.h"

#include "core/PlayerColours.h"

namespace wc {

namespace {
constexpr int kColors = kColourChoices;
constexpr int kMinds = kExpert + 1;
const char* const* const kMindLabels = playerminds::kLabels;
static_assert(sizeof playerminds::kLabels / sizeof *playerminds::kLabels == kMinds);
const char* const kFourRows[4] = {"Player 1 4", "Player 2 4", "Player 3 4", "Player 4 4"};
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

Color32 PlayersScreen::tableColor(int player, int index) { return playercolours::tableColor(player, index); }

int PlayersScreen::firstColourIndex(MatchLayout layout, int player) {
  return playercolours::firstColourIndex(layout, player);
}

void PlayersScreen::start() {
  for (int p = 1; p <= kSeats; ++p) options_.mind[p] = 0;
  // Look everything up while it is all shown, then hide what the layout does not use.
  GameObject* two[2] = {engine().find("Player 1 2"), engine().find("Player 2 2")};
  GameObject* four[4];
  for (int i = 0; i < 4; ++i) four[i] = engine().find(kFourRows[i]);
  switch (options_.layout) {
    case MatchLayout::TwoPlayers:
      for (GameObject* o : two) o->setActive(true);
      for (GameObject* o : four) o->setActive(false);
      break;
    case MatchLayout::TwoTeams: {
      for (GameObject* o : four) o->setActive(true);
      GameObject* mindTexts[4];
      for (int i = 0; i < 4; ++i) mindTexts[i] = engine().find(kFourMindTexts[i]);
      for (GameObject* o : mindTexts) o->setActive(false);
      keepOnlyMinds("Player 1 2", "Text color 1");
      keepOnlyMinds("Player 2 2", "Text color 2");
      for (GameObject* o : four) o->get<Text>()->setEnabled(false);
      break;
    }
    case MatchLayout::FourPlayers:
      for (GameObject* o : four) o->setActive(true);
      for (GameObject* o : two) o->setActive(false);
      break;
    default: break;
  }
  for (int p = 1; p <= kSeats; ++p)
    if (int index = firstColourIndex(options_.layout, p); index >= 0) options_.colourIndex[p] = index;
  showMinds();
  paintColours();
}

void PlayersScreen::stepColour(int player, int dir) {
  const bool twoPlayers = options_.layout == MatchLayout::TwoPlayers;
  // In the two-player layout players 3 and 4 are not in the match, so their leftover
  // indices do not block players 1 and 2.
  auto counts = [&](int other) {
    if (other == player) return false;
    if (player <= 2 && other >= 3) return !twoPlayers;
    return true;
  };
  auto taken = [&](int index) {
    for (int other = 1; other <= 4; ++other)
      if (counts(other) && options_.colourIndex[other] == index) return true;
    return false;
  };
  int& idx = options_.colourIndex[player];
  do {
    // Only the ends of the cycle wrap; a value outside it just steps (and paints nothing).
    idx = dir > 0 ? (idx == kColors - 1 ? 0 : idx + 1) : (idx == 0 ? kColors - 1 : idx - 1);
  } while (taken(idx));
  paintColours();
}

void PlayersScreen::stepMind(int player, int dir) {
  int& m = options_.mind[player];
  // Only Expert wraps to Human and back; a value outside 0 to 4 just steps, and showMinds
  // leaves such a mind's seats and label alone.
  m = dir > 0 ? (m == kMinds - 1 ? 0 : m + 1) : (m == 0 ? kMinds - 1 : m - 1);
  showMinds();
  // The new choice, for a screen reader: the arrow itself only says what it is for.
  if (m >= 0 && m < kMinds) engine().announce(wordsFor(kMindLabels[m]));
}

void PlayersScreen::paintColours() {
  for (int p = 1; p <= kSeats; ++p) {
    int idx = options_.colourIndex[p];
    if (idx >= 0 && idx < kColors) options_.colour[p] = tableColor(p, idx);
  }
  auto paint = [](const std::string& row, Color32 c) {
    engine().find(row + "/white/color")->get<Image>()->setColor(Color::from32(c));
  };
  if (options_.layout == MatchLayout::TwoPlayers) {
    paint("Player 1 2", options_.colour[1]);
    paint("Player 2 2", options_.colour[2]);
  } else {
    for (int p = 1; p <= kSeats; ++p) paint(kFourRows[p - 1], options_.colour[p]);
  }
}

void PlayersScreen::showMinds() {
  int* level = options_.seatLevel;
  const int* mind = options_.mind;
  auto valid = [](int m) { return m >= 0 && m < kMinds; };
  if (options_.layout == MatchLayout::FourPlayers) {
    for (int p = 1; p <= kSeats; ++p) {
      int m = mind[p];
      if (!valid(m)) continue;
      level[p] = m;
      showLabel(kFourMindTexts[p - 1], m);
    }
    return;
  }
  // Two rows: player 1 governs seats 1 and 2, player 2 seats 3 and 4.
  if (valid(mind[1])) {
    level[1] = level[2] = mind[1];
    showLabel("Text mind 1 2", mind[1]);
  }
  if (valid(mind[2])) {
    level[3] = level[4] = mind[2];
    showLabel("Text mind 2 2", mind[2]);
  }
}

}  // namespace wc
