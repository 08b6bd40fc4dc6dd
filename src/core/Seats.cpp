#include "core/Seats.h"

#include "menus/Settings2script.h"

namespace wc::seats {

int playerNumber(int seat, int layout) {
  if (layout == 1 || layout == 2) return seat <= 2 ? 1 : 2;
  return seat;
}

int playerMind(int player) {
  switch (player) {
    case 1: return Settings2script::Player_1_mind;
    case 2: return Settings2script::Player_2_mind;
    case 3: return Settings2script::Player_3_mind;
    case 4: return Settings2script::Player_4_mind;
    default: return 0;
  }
}

Color32 playerColor(int player) {
  switch (player) {
    case 1: return Settings2script::Player_1_color;
    case 2: return Settings2script::Player_2_color;
    case 3: return Settings2script::Player_3_color;
    case 4: return Settings2script::Player_4_color;
    default: return Color32{};
  }
}

int seatMind(int seat, int layout) { return playerMind(playerNumber(seat, layout)); }

std::optional<Color32> seatColor(int seat, int layout) {
  if (seat < 1 || seat > 4) return std::nullopt;
  if (seat == 3 && layout == 1) return Settings2script::Player_2_color;
  return playerColor(seat);
}

}  // namespace wc::seats
