#include "scenes/ScreenKit.h"

#include <cstring>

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
  float top = 190;
  for (const char* name : texts) {
    GameObject* t = named(s, name);
    if (!t) continue;
    place(t, 480, top + t->size.y / 2, 880, t->size.y);
    top += t->size.y + 20;
  }
  // The pictures stand in a band across the middle of the portrait page; in landscape the
  // band moves to the right half, centred on the named picture's height. The board pictures
  // are world objects, so the landscape camera moves them; their screen-space parts move
  // with them.
  if (GameObject* pic = named(s, picture)) {
    const Vec2 at = s.camera.worldToCanvas({pic->position().x, pic->position().y});
    const Vec2 by{1390 - kCanvasW / 2, 480 - at.y};
    s.landscapeCamera = s.camera;
    s.landscapeCamera.anchor = {s.camera.anchor.x + by.x, s.camera.anchor.y + by.y};
    for (const char* part : uiPictureParts) shift(named(s, part), by.x, by.y);
  }
  place(named(s, back), 1170, 985);
  place(named(s, next), 1630, 985);
}

}  // namespace wc::kit
