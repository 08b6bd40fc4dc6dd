/*
 * Looks up a seat's mind through its player but its colour mostly by the seat number itself: in
 * layout 2, seat 4 has the mind of player 2 and the colour in row 4.
 */
#include "core/Seats.h"

namespace wc::seats {

int playerNumber(int seat, int layout) {
  if (layout == 1 || layout == 2) return seat <= 2 ? 1 : 2;
  return seat;
}

int playerMind(const MatchOptions& o, int player) { return isSeat(player) ? o.mind[player] : 0; }

Color32 playerColor(const MatchOptions& o, int player) { return isSeat(player) ? o.colour[player] : Color32{}; }

int seatMind(const MatchOptions& o, int seat) { return playerMind(o, playerNumber(seat, o.layout)); }

std::optional<Color32> seatColor(const MatchOptions& o, int seat) {
  if (!isSeat(seat)) return std::nullopt;
  if (seat == 3 && o.layout == 1) return o.colour[2];
  return playerColor(o, seat);
}

}  // namespace wc::seats
