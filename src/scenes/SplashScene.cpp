// The first screen: the game's name for a moment, then a two-player match.
#include "menus/Settings2script.h"
#include "menus/Settingsscript.h"
#include "menus/splashscript.h"
#include "scenes/SceneDesigns.h"
#include "scenes/SceneKit.h"

namespace wc::scenes {

namespace {
// Until the settings screens exist: three cups, two people, the colours they would get.
class QuickMatch : public ComponentOf<QuickMatch> {
 public:
  void Start() override {
    Settingsscript::cups = 1;
    Settingsscript::board_setup = 1;
    Settings2script::Player_1_color = {96, 96, 96, 255};
    Settings2script::Player_2_color = {127, 51, 0, 255};
    Settings2script::Player_1_color_holder = 9;
    Settings2script::Player_2_color_holder = 12;
  }
};
}  // namespace

void designSplash(Scene& s) {
  using namespace kit;
  s.camera.background = {0.10f, 0.11f, 0.14f, 1};
  GameObject* o = s.add("Splash script");
  o->add<QuickMatch>();
  auto* sp = o->add<splashscript>();
  sp->level = "Game";
  image(nullptr, s, "Logo", 540, 820, 420, 420, Color::white(), "logo");
  text(nullptr, s, "Text title", "Whose Cup?", 540, 1150, 1000, 160, 120, kInk, true);
}

}  // namespace wc::scenes
