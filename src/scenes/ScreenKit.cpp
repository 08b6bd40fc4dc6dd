#include "scenes/ScreenKit.h"

#include "menus/BackKey.h"
#include "scenes/LandscapeKit.h"

namespace wc::kit {

void page(Scene& s, const std::string& title) {
  s.camera.background = kPageBg;
  text(nullptr, s, "Text title", title.c_str(), 540, 170, 1000, 150, 92, kInk, true);
}

Navigation* navigation(Scene& s) { return s.add("Navigation")->add<Navigation>(); }

void backKey(Scene& s, std::function<void()> go) { s.add("Back key")->add<BackKey>()->go = std::move(go); }

GameObject* navButton(Scene& s, Navigation* go, const std::string& op, const std::string& caption, float x, float y,
                      float w, float h, Color fill) {
  std::function<void()> call;
  if (op == "Menu")
    call = [go] { go->toMenu(); };
  else if (op == "Game")
    call = [go] { go->toGame(); };
  else if (op == "Setting1")
    call = [go] { go->toMatchOptions(); };
  else if (op == "Setting2")
    call = [go] { go->toPlayers(); };
  else if (op == "Howto1")
    call = [go] { go->toHowTo1(); };
  else if (op == "Howto2")
    call = [go] { go->toHowTo2(); };
  else if (op == "Howto3")
    call = [go] { go->toHowTo3(); };
  else if (op == "Credits")
    call = [go] { go->toCredits(); };
  else if (op == "Mgame")
    call = [go] { go->toLinks(); };
  return button(nullptr, s, ("Button " + op).c_str(), caption.c_str(), x, y, w, h, std::move(call), fill);
}

void pictureScale(Scene& s, float pixelsPerUnit) {
  s.camera.center = {0, 0};
  s.camera.anchor = {kCanvasW / 2, kCanvasH / 2};
  s.camera.pixelsPerUnit = pixelsPerUnit;
}

void howToLandscape(Scene& s, const std::vector<std::string>& texts, const std::string& picture,
                    const std::string& back, const std::string& next, const std::vector<std::string>& uiPictureParts) {
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  float top = 190;
  for (const std::string& name : texts) {
    GameObject* t = named(s, name.c_str());
    if (!t) continue;
    place(t, 480, top + t->size.y / 2, 880, t->size.y);
    top += t->size.y + 20;
  }
  // The pictures stand in a band across the middle of the portrait page; in landscape the
  // band moves to the right half, centred on the named picture's height. The board pictures
  // are world objects, so the landscape camera moves them; their screen-space parts move
  // with them.
  if (GameObject* pic = named(s, picture.c_str())) {
    const Vec2 at = s.camera.worldToCanvas({pic->position().x, pic->position().y});
    const Vec2 by{1390 - kCanvasW / 2, 480 - at.y};
    s.landscapeCamera = s.camera;
    s.landscapeCamera.anchor = {s.camera.anchor.x + by.x, s.camera.anchor.y + by.y};
    for (const std::string& part : uiPictureParts) shift(named(s, part.c_str()), by.x, by.y);
  }
  place(named(s, back.c_str()), 1170, 985);
  place(named(s, next.c_str()), 1630, 985);
}

}  // namespace wc::kit
