// "Statistics": what the game kept of the matches played, per layout and cup count, with a
// reset that asks first and the way back to the menu.
#include <string>

#include "menus/StatisticsScreen.h"
#include "platform/Decimal.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

namespace {

constexpr const char* kRowLabels[statistics::kFieldCount] = {
    "Finished", "Won by people", "Won by Easy", "Won by Normal", "Won by Hard", "Won by Expert", "No winner"};
constexpr const char* kLayoutNames[statistics::kLayouts + 1] = {"", "2 players", "2 teams", "4 players"};

// Where the table's parts go on one canvas: the label column, the first number column and the
// step to the next, the header rows and the first row and the step to the next.
struct TableShape {
  float labelX, labelW, firstX, stepX, layoutY, cupsY, firstY, stepY;
};
constexpr TableShape kPortrait{185, 330, 420, 118, 330, 405, 490, 95};
constexpr TableShape kLandscape{470, 440, 790, 160, 220, 290, 370, 82};

std::string cellName(int layout, int cups, int field) {
  return "Stat " + decimal(layout) + " " + decimal(cups) + " " + statistics::kFieldNames[field];
}
float columnX(const TableShape& t, int layout, int cups) { return t.firstX + t.stepX * ((layout - 1) * 2 + cups - 1); }
// The band under a row: from the label column's left edge to the last column's right one.
float bandLeft(const TableShape& t) { return t.labelX - t.labelW / 2; }
float bandRight(const TableShape& t) { return columnX(t, statistics::kLayouts, statistics::kCupCounts) + t.stepX / 2; }

}  // namespace

void designStatistics(Scene& s) {
  using namespace kit;
  page(s, "Statistics");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  auto* screen = s.add("Statistics script")->add<StatisticsScreen>();

  const TableShape& t = kPortrait;
  for (int f = 0; f < statistics::kFieldCount; ++f) {
    const float y = t.firstY + t.stepY * f;
    // Every other row on a band, so that a row reads across.
    if (f % 2 == 0)
      image(nullptr, s, ("Row band " + decimal(f)).c_str(), (bandLeft(t) + bandRight(t)) / 2, y,
            bandRight(t) - bandLeft(t), t.stepY - 6, kPanel, "", 16);
    text(nullptr, s, ("Text row " + decimal(f)).c_str(), kRowLabels[f], t.labelX, y, t.labelW, t.stepY + 6, 38, kInk);
  }
  text(nullptr, s, "Text cups", "Cups", t.labelX, t.cupsY, t.labelW, 70, 38, kDim);
  for (int l = 1; l <= statistics::kLayouts; ++l) {
    const float middle = (columnX(t, l, 1) + columnX(t, l, 2)) / 2;
    // Room for two lines: a language may need them over two narrow columns (and a long word
    // of one, in the regular face).
    text(nullptr, s, ("Text layout " + decimal(l)).c_str(), kLayoutNames[l], middle, t.layoutY, 2 * t.stepX - 6, 100,
         34, kInk);
    for (int c = 1; c <= statistics::kCupCounts; ++c) {
      const float x = columnX(t, l, c);
      text(nullptr, s, ("Text cups " + decimal(l) + " " + decimal(c)).c_str(), c == 1 ? "3" : "6", x, t.cupsY, t.stepX,
           70, 38, kDim, true);
      for (int f = 0; f < statistics::kFieldCount; ++f)
        screen->cell[l][c][f] = text(nullptr, s, cellName(l, c, f).c_str(), "0", x, t.firstY + t.stepY * f, t.stepX,
                                     t.stepY, 40, kInk, true)
                                    ->get<Text>();
    }
  }
  button(nullptr, s, "Button reset statistics", "Reset statistics", 540, 1420, 640, 140,
         std::bind_front(&StatisticsScreen::askReset, screen), kGrey);
  navButton(s, go, "Menu", "Back", 540, 1640, 480, 140);

  // The reset asks first, over the whole screen.
  GameObject* question = image(nullptr, s, "Reset question", 540, 960, 1080, 1920, kVeil);
  question->add<Button>();  // a touch outside the card reaches nothing under it
  image(question, s, "Reset card", 540, 960, 860, 640, kPanel, "", 44);
  text(question, s, "Text reset", "Reset all statistics? They cannot be brought back.", 540, 830, 760, 220, 52, kInk,
       true);
  button(question, s, "Button reset no", "Keep", 540, 1050, 560, 140, std::bind_front(&StatisticsScreen::keep, screen),
         kGreen);
  button(question, s, "Button reset yes", "Reset", 540, 1210, 560, 140,
         std::bind_front(&StatisticsScreen::reset, screen));
  screen->question = question;

  // Landscape: the table across the middle, the two buttons under it.
  landscape(s);
  const TableShape& w = kLandscape;
  place(named(s, "Text title"), 960, 90, 1800, 150);
  for (int f = 0; f < statistics::kFieldCount; ++f) {
    const float y = w.firstY + w.stepY * f;
    if (f % 2 == 0)
      place(named(s, ("Row band " + decimal(f)).c_str()), (bandLeft(w) + bandRight(w)) / 2, y,
            bandRight(w) - bandLeft(w), w.stepY - 6);
    place(named(s, ("Text row " + decimal(f)).c_str()), w.labelX, y, w.labelW, w.stepY + 6);
  }
  place(named(s, "Text cups"), w.labelX, w.cupsY, w.labelW, 70);
  for (int l = 1; l <= statistics::kLayouts; ++l) {
    const float middle = (columnX(w, l, 1) + columnX(w, l, 2)) / 2;
    place(named(s, ("Text layout " + decimal(l)).c_str()), middle, w.layoutY, 2 * w.stepX - 6, 70);
    for (int c = 1; c <= statistics::kCupCounts; ++c) {
      const float x = columnX(w, l, c);
      place(named(s, ("Text cups " + decimal(l) + " " + decimal(c)).c_str()), x, w.cupsY, w.stepX, 70);
      for (int f = 0; f < statistics::kFieldCount; ++f)
        place(named(s, cellName(l, c, f).c_str()), x, w.firstY + w.stepY * f, w.stepX, w.stepY);
    }
  }
  place(named(s, "Button reset statistics"), 700, 1000);
  place(named(s, "Button Menu"), 1300, 1000);
  place(question, 960, 540, 1920, 1080);
}

}  // namespace wc::scenes
