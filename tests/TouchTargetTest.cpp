// Sizes people can use on the smallest phone the game is for, 320×568 CSS pixels (either
// way round), where a design pixel is 0.296 of a CSS pixel in either layout: every button at
// least 44 CSS pixels each way and 8 from the next, every text at least 12. Every object of
// every screen counts, hidden ones too (panels, end buttons), except the rules pages'
// pictures: a picture of the board shows the match shrunk, labels and all, and takes no touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/MatchOptionsScreen.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"
#include "support/Seating.h"

namespace wc {
namespace {

struct Rect {
  std::string name;
  float l, t, r, b;
  bool contains(const Rect& o) const { return l <= o.l && t <= o.t && r >= o.r && b >= o.b; }
};

void walk(const GameObject& o, float cssPerDesign, std::string& out, std::vector<Rect>& buttons) {
  if (o.illustration) return;
  if (o.ui() && o.get<Button>()) {
    if (o.size.x * cssPerDesign < 44 || o.size.y * cssPerDesign < 44)
      out += " button " + o.name() + " " + std::to_string(int(o.size.x * cssPerDesign)) + "x" +
             std::to_string(int(o.size.y * cssPerDesign)) + ";";
    const Vec3 c = o.position();
    if (o.activeInHierarchy() && engine().buttonAt({c.x, c.y}) == &o) {  // on top, where it takes touches
      const Vec3 p = o.position();
      buttons.push_back({o.name(), p.x - o.size.x / 2, p.y - o.size.y / 2, p.x + o.size.x / 2, p.y + o.size.y / 2});
    }
  }
  // A world text's size is in world units: the camera makes pixels of them.
  if (auto* t = o.get<Text>()) {
    const float px = t->fontSize * (o.ui() ? 1 : engine().scene()->camera.pixelsPerUnit);
    if (px * cssPerDesign < 12) out += " text " + o.name() + " " + std::to_string(px * cssPerDesign) + ";";
  }
  for (auto& c : o.children()) walk(*c, cssPerDesign, out, buttons);
}

// Buttons side by side closer than 8 CSS pixels (of those shown and on top at their centre; a
// veil that holds a panel's buttons contains them, and is not beside them).
std::string crowded(const std::vector<Rect>& buttons, float cssPerDesign) {
  std::string out;
  const float gap = 8 / cssPerDesign;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const Rect &a = buttons[i], &b = buttons[j];
      if (a.contains(b) || b.contains(a)) continue;
      const float dx = std::max(a.l, b.l) - std::min(a.r, b.r), dy = std::max(a.t, b.t) - std::min(a.b, b.b);
      if (dx < gap && dy < gap) out += " " + a.name + " / " + b.name + ";";
    }
  return out;
}

TEST(TouchTargets, EveryButtonAndTextIsLargeEnoughOnA320WidePhoneInBothLayouts) {
  struct Screen {
    const char* name;
    MatchLayout layout;  // the match's seats: the players screen shows other rows for each
  };
  constexpr auto two = MatchLayout::TwoPlayers, teams = MatchLayout::TwoTeams, four = MatchLayout::FourPlayers;
  const Screen screens[] = {{"Splash", two},      {"Menu", two},       {"Setting 1", two},  {"Setting 2", two},
                            {"Setting 2", teams}, {"Setting 2", four}, {"How to 1", two},   {"How to 2", two},
                            {"How to 3", two},    {"Credits", two},    {"Dezadu", two},     {"Game", two},
                            {"Game", four},       {"Online", two},     {"Statistics", two}, {"Tutorial", two}};
  for (const auto& [w, h] : {std::pair{320.0f, 568.0f}, std::pair{568.0f, 320.0f}}) {
    for (const Screen& sc : screens) {
      SCOPED_TRACE(std::string(sc.name) + " " + std::to_string(static_cast<int>(sc.layout)) +
                   (w > h ? " landscape" : " portrait"));
      resetProgramState();
      registerScenes(engine());
      testing::seatPlayers(MatchLayout::TwoPlayers, {0, 1, 0, 0});
      matchOptions().layout = sc.layout;
      headless::Driver d;
      engine().setWindowShape(w, h);
      d.boot(sc.name);
      d.frame();
      const Vec2 canvas = engine().canvas();
      const float cssPerDesign = std::min(w / canvas.x, h / canvas.y);
      std::string small;
      std::vector<Rect> buttons;
      for (auto& r : engine().scene()->roots()) walk(*r, cssPerDesign, small, buttons);
      EXPECT_EQ(small, "");
      EXPECT_EQ(crowded(buttons, cssPerDesign), "") << "buttons closer than 8 CSS pixels";
    }
  }
}

}  // namespace
}  // namespace wc
