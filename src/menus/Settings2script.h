#pragma once
#include "platform/Engine.h"

namespace wc {

// "Setting 2": every player's colour and mind (human or a computer level).
class Settings2script : public ComponentOf<Settings2script> {
 public:
  static inline int Player_1_color_holder = 0;
  static inline int Player_2_color_holder = 0;
  static inline int Player_3_color_holder = 0;
  static inline int Player_4_color_holder = 0;
  static inline int Player_1_mind = 0;
  static inline int Player_2_mind = 0;
  static inline int Player_3_mind = 0;
  static inline int Player_4_mind = 0;
  static inline Color32 Player_1_color{};
  static inline Color32 Player_2_color{};
  static inline Color32 Player_3_color{};
  static inline Color32 Player_4_color{};

  void start() override;
  void Color1L();
  void Color1R();
  void Color2L();
  void Color2R();
  void Color3L();
  void Color3R();
  void Color4L();
  void Color4R();
  void Mind1L();
  void Mind1R();
  void Mind2L();
  void Mind2R();
  void Mind3L();
  void Mind3R();
  void Mind4L();
  void Mind4R();
  void colorupdate();
  void mindupdate();

  static void resetStatics();

  // The table colour of `index` for player `player`, with that player's exception.
  static Color32 tableColor(int player, int index);

 private:
  static int& holder(int player);
  static int& mind(int player);
  // Steps player's colour index by `dir` (+1 or -1), passing over the indices of the
  // players that count for it, then repaints.
  void stepColor(int player, int dir);
  void stepMind(int player, int dir);
};

}  // namespace wc
