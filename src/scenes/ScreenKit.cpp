#include "scenes/ScreenKit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "menus/BackKey.h"
#include "scenes/LandscapeKit.h"

namespace wc::kit {

void page(Scene& s, const char* title) {
  s.camera.background = kPageBg;
  text(nullptr, s, "Text title", title, 540, 170, 1000, 150, 92, kInk, true);
}

Navigation* navigation(Scene& s) { return s.add("Navigation")->add<Navigation>(); }

void backKey(Scene& s, std::function<void()> go) { s.add("Back key")->add<BackKey>()->go = std::move(go); }

namespace {
// How tall a text comes out wrapped at `width`: words laid greedily on lines of glyphs about
// 0.56 of the font size wide (0.62 bold, the page's and the window's sans), each line 1.18
// font sizes high. An estimate with a little to spare, for stacking paragraphs.
float wrappedHeight(const Text& t, float width) {
  const float glyph = t.fontSize * (t.bold ? 0.62f : 0.56f);
  const auto perLine = static_cast<std::size_t>(std::max(1.0f, width / glyph));
  int lines = 0;
  const std::string& s = t.text();
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    std::size_t used = 0;
    ++lines;
    for (std::size_t i = start; i < end;) {
      std::size_t j = s.find(' ', i);
      if (j == std::string::npos || j > end) j = end;
      const std::size_t word = j - i;
      if (used > 0 && used + 1 + word > perLine) {
        ++lines;
        used = word;
      } else {
        used += (used ? 1 : 0) + word;
      }
      i = j + 1;
    }
    start = end + 1;
  }
  return static_cast<float>(lines) * t.fontSize * 1.18f;
}

// What each navigation operation's button calls.
struct Route {
  const char* op;
  void (Navigation::*go)();
};
constexpr Route kRoutes[] = {
    {"Menu", &Navigation::toMenu},
    {"Game", &Navigation::toGame},
    {"Setting1", &Navigation::toMatchOptions},
    {"Setting2", &Navigation::toPlayers},
    {"Howto1", &Navigation::toHowTo1},
    {"Howto2", &Navigation::toHowTo2},
    {"Howto3", &Navigation::toHowTo3},
    {"Credits", &Navigation::toCredits},
    {"Mgame", &Navigation::toLinks},
    {"tutorial", &Navigation::toTutorial},
};
}  // namespace

GameObject* navButton(Scene& s, Navigation* go, const char* op, const char* caption, float x, float y, float w, float h,
                      const Color& fill) {
  std::function<void()> call;
  for (const Route& r : kRoutes)
    if (std::strcmp(r.op, op) == 0) call = [go, to = r.go] { (go->*to)(); };
  return button(nullptr, s, ("Button " + std::string(op)).c_str(), caption, x, y, w, h, std::move(call), fill);
}

void pictureScale(Scene& s, float pixelsPerUnit) {
  s.camera.center = {0, 0};
  s.camera.anchor = {kCanvasW / 2, kCanvasH / 2};
  s.camera.pixelsPerUnit = pixelsPerUnit;
}

void howToLandscape(Scene& s, std::initializer_list<const char*> texts, const char* picture, const char* back,
                    const char* next, std::initializer_list<const char*> uiPictureParts) {
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  // Each paragraph as tall as it comes out wrapped in the column, a clear gap under it. Where
  // they would not all stand above the buttons' row, the pictures shrink and the column widens.
  float width = 880;
  auto stack = [&](bool placing) {
    float top = 170;
    for (const char* name : texts) {
      GameObject* t = named(s, name);
      if (!t || !t->get<Text>()) continue;
      const float h = std::max(t->size.y, wrappedHeight(*t->get<Text>(), width));
      if (placing) place(t, 40 + width / 2, top + h / 2, width, h);
      top += h + 16;
    }
    return top - 16;
  };
  const float k = stack(false) > 1060 ? 0.66f : 1.0f;  // the pictures' scale
  width = 880 + (1 - k) * 900;
  stack(true);
  // The pictures stand in a band across the middle of the portrait page; in landscape the
  // band moves to the right half, centred on the named picture's height. The board pictures
  // are world objects, so the landscape camera moves them; their screen-space parts move
  // with them.
  if (GameObject* pic = named(s, picture)) {
    const Vec2 at = s.camera.worldToCanvas({pic->position().x, pic->position().y});
    // The portrait page's middle goes to the middle of the right half, or of what a widened
    // column leaves.
    const float middle = k < 1 ? (40 + width + 20 + 1880) / 2 : 1390;
    const Vec2 to{middle - (kCanvasW / 2 - at.x) * k, 480};
    s.landscapeCamera = s.camera;
    s.landscapeCamera.pixelsPerUnit = s.camera.pixelsPerUnit * k;
    s.landscapeCamera.anchor = {to.x - (at.x - s.camera.anchor.x) * k, to.y - (at.y - s.camera.anchor.y) * k};
    for (const char* part : uiPictureParts) scaleAbout(named(s, part), at, to, k);
  }
  // The buttons under the pictures, clear of a widened column.
  if (k < 1) {
    place(named(s, back), width + 220, 985, 300, 150);
    place(named(s, next), width + 550, 985, 300, 150);
  } else {
    place(named(s, back), 1160, 985);
    place(named(s, next), 1640, 985);
  }
}

}  // namespace wc::kit
