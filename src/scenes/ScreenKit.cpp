#include "scenes/ScreenKit.h"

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

void pictureScale(Scene& s, float pixelsPerUnit) {
  s.camera.center = {0, 0};
  s.camera.anchor = {kCanvasW / 2, kCanvasH / 2};
  s.camera.pixelsPerUnit = pixelsPerUnit;
}

}  // namespace wc::kit
