// "Credits": who made the game and the software and fonts it is built with.
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designCredits(Scene& s) {
  using namespace kit;
  page(s, "Credits");
  Navigation* go = navigation(s);
  text(nullptr, s, "Text made", "Whose Cup? design, code and art by its makers.", 540, 330, 980, 110, 44, kInk);
  text(nullptr, s, "Text built", "Built with", 540, 450, 980, 70, 48, kDim, true);
  struct Line {
    const char* name;
    const char* what;
  };
  const Line lines[] = {
      {"SDL2", "zlib licence"},
      {"SDL2_ttf", "zlib licence"},
      {"SDL2_image", "zlib licence"},
      {"FreeType", "FreeType licence (FTL) or GPLv2"},
      {"fontconfig", "MIT-style licence"},
      {"DejaVu fonts", "free licence (Bitstream Vera derived)"},
      {"GoogleTest", "BSD 3-clause licence"},
  };
  float y = 560;
  for (const Line& l : lines) {
    text(nullptr, s, std::string("Text ") + l.name, l.name, 540, y, 980, 60, 46, kInk, true);
    text(nullptr, s, std::string("Text licence ") + l.name, l.what, 540, y + 55, 980, 50, 36, kDim);
    y += 140;
  }
  text(nullptr, s, "Text thanks", "Thank you for playing!", 540, 1580, 980, 80, 48, kInk);
  navButton(s, go, "Menu", "Menu", 540, 1740, 480, 140);
}

}  // namespace wc::scenes
