#include "menus/Settings2script.h"

namespace wc {

void Settings2script::Start() {}
void Settings2script::Color1L() {}
void Settings2script::Color1R() {}
void Settings2script::Color2L() {}
void Settings2script::Color2R() {}
void Settings2script::Color3L() {}
void Settings2script::Color3R() {}
void Settings2script::Color4L() {}
void Settings2script::Color4R() {}
void Settings2script::Mind1L() {}
void Settings2script::Mind1R() {}
void Settings2script::Mind2L() {}
void Settings2script::Mind2R() {}
void Settings2script::Mind3L() {}
void Settings2script::Mind3R() {}
void Settings2script::Mind4L() {}
void Settings2script::Mind4R() {}
void Settings2script::colorupdate() {}
void Settings2script::mindupdate() {}

void Settings2script::resetStatics() {
  Player_1_color_holder = Player_2_color_holder = Player_3_color_holder = Player_4_color_holder = 0;
  Player_1_mind = Player_2_mind = Player_3_mind = Player_4_mind = 0;
  Player_1_color = Player_2_color = Player_3_color = Player_4_color = Color32{};
}

}  // namespace wc
