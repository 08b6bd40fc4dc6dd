#include "scenes/ScreenKit.h"

#include "scenes/LandscapeKit.h"

namespace wc::kit {

void page(Scene& s, const std::string& title) {
  s.camera.background = kPageBg;
  text(nullptr, s, "Text title", title, 540, 170, 1000, 150, 92, kInk, true);
}

Navigation* navigation(Scene& s) { return s.add("Navigation")->add<Navigation>(); }

GameObject* navButton(Scene& s, Navigation* go, const std::string& op, const std::string& caption,
                      float x, float y, float w, float h, Color fill) {
  std::function<void()> call;
  if (op == "Menu") call = [go] { go->toMenu(); };
  else if (op == "Game") call = [go] { go->toGame(); };
  else if (op == "Setting1") call = [go] { go->toMatchOptions(); };
  else if (op == "Setting2") call = [go] { go->toPlayers(); };
  else if (op == "Howto1") call = [go] { go->toHowTo1(); };
  else if (op == "Howto2") call = [go] { go->toHowTo2(); };
  else if (op == "Howto3") call = [go] { go->toHowTo3(); };
  else if (op == "Credits") call = [go] { go->toCredits(); };
  else if (op == "Mgame") call = [go] { go->toLinks(); };
  return button(nullptr, s, "Button " + op, caption, x, y, w, h, std::move(call), fill);
}

void howToLandscape(Scene& s, const std::vector<std::string>& texts, const std::string& picture,
                    const std::string& back, const std::string& next) {
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  float top = 190;
  for (const std::string& name : texts) {
    GameObject* t = named(s, name);
    if (!t) continue;
    place(t, 480, top + t->size.y / 2, 880, t->size.y);
    top += t->size.y + 20;
  }
  place(named(s, picture), 1400, 480);
  place(named(s, back), 1170, 985);
  place(named(s, next), 1630, 985);
}

GameObject* boardPicture(Scene& s, const std::string& name, float x, float y, float cell,
                         const std::vector<Mark>& marks) {
  const float side = cell * 8;
  GameObject* frame = image(nullptr, s, name, x, y, side + 24, side + 24, kWood, "", 16);
  auto centre = [&](int cx, int cy) {
    return Vec2{x - side / 2 + (cx + 0.5f) * cell, y + side / 2 - (cy + 0.5f) * cell};
  };
  for (int cy = 0; cy < 8; ++cy)
    for (int cx = 0; cx < 8; ++cx) {
      const bool corner = (cx == 0 || cx == 7) && (cy == 0 || cy == 7);
      const Color c = corner ? kCornerCell
                      : ((cx + cy) % 2 ? kLightCell : kDarkCell);
      Vec2 p = centre(cx, cy);
      image(frame, s, "Cell", p.x, p.y, cell - 2, cell - 2, c);
    }
  for (const Mark& m : marks) {
    Vec2 p = centre(m.x, m.y);
    switch (m.kind) {
      case Mark::Cup:
        image(frame, s, "Cup", p.x, p.y, cell * 0.78f, cell * 0.78f, m.color, "", cell * 0.39f);
        break;
      case Mark::Selected:
        image(frame, s, "Selection", p.x, p.y, cell * 0.96f, cell * 0.96f, kSelectionBlue, "",
              cell * 0.48f);
        image(frame, s, "Cup", p.x, p.y, cell * 0.70f, cell * 0.70f, m.color, "", cell * 0.35f);
        break;
      case Mark::Target:
        image(frame, s, "Target", p.x, p.y, cell * 0.44f, cell * 0.44f, kGreen, "", cell * 0.22f);
        break;
      case Mark::Disc:
        image(frame, s, "Cup", p.x, p.y, cell * 0.78f, cell * 0.78f, Color::white(), "", cell * 0.39f);
        image(frame, s, "Disc", p.x, p.y, cell * 0.40f, cell * 0.40f, m.color, "", cell * 0.20f);
        break;
    }
  }
  return frame;
}

}  // namespace wc::kit
