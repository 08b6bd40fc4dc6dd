// The first screen: the game's name for three seconds, then the menu; a touch anywhere (the
// screen is one button) or a key goes there at once.
#include "menus/Splash.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designSplash(Scene& s) {
  using namespace kit;
  s.camera.background = kPageBg;
  auto* splash = s.add("Splash script")->add<Splash>();  // 3.0 s, then "Menu"
  GameObject* skip = image(nullptr, s, "Button skip", 540, 960, 1080, 1920, Color{0, 0, 0, 0});
  skip->add<Button>()->onClick = std::bind_front(&Splash::leave, splash);
  skip->fillsView = true;
  image(nullptr, s, "Logo", 540, 820, 420, 420, kit::kWhite, "logo");
  text(nullptr, s, "Text title", "Whose Cup?", 540, 1150, 1000, 160, 120, kInk, true);
  text(nullptr, s, "Text tagline", "A race of hidden cups for 2 to 4 players", 540, 1290, 960, 120, 48, kDim);

  landscape(s);  // the logo beside the name
  place(named(s, "Logo"), 520, 540);
  place(named(s, "Text title"), 1340, 480, 960, 160);
  place(named(s, "Text tagline"), 1340, 620, 960, 120);
  place(named(s, "Button skip"), 960, 540, 1920, 1080);
}

}  // namespace wc::scenes
