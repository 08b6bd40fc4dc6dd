/*
 * Answers questions about seats and players from the layout table and the match options, keeping
 * no state. A number that isSeat refuses never reaches an array index; it gives 0, false, no
 * colour or an empty name instead.
 */
#include "core/Seats.h"

namespace wc::seats {

bool inPlay(const MatchOptions& o, int seat) { return isSeat(seat) && layoutInfo(o.layout).inPlay[seat]; }

int playerNumber(int seat, MatchLayout layout) { return isSeat(seat) ? layoutInfo(layout).player[seat] : 0; }

int teammate(int seat, MatchLayout layout) {
  const LayoutInfo& l = layoutInfo(layout);
  // Side 0 means no team. Without this test, seats that all have side 0 would pass for each
  // other's partners.
  if (!isSeat(seat) || l.side[seat] == 0) return 0;
  for (int other = 1; other <= kSeats; ++other)
    if (other != seat && l.side[other] == l.side[seat]) return other;
  return 0;
}

int playerMind(const MatchOptions& o, int player) { return isSeat(player) ? o.mind[player] : 0; }

Color32 playerColor(const MatchOptions& o, int player) { return isSeat(player) ? o.colour[player] : Color32{}; }

int seatMind(const MatchOptions& o, int seat) { return playerMind(o, playerNumber(seat, o.layout)); }

std::optional<Color32> seatColor(const MatchOptions& o, int seat) {
  if (!isSeat(seat)) return std::nullopt;
  return o.colour[layoutInfo(o.layout).colourOf[seat]];
}

const char* shapeSprite(int player) {
  static constexpr const char* kShapes[kSeats + 1] = {"", "shape_1", "shape_2", "shape_3", "shape_4"};
  return kShapes[isSeat(player) ? player : 0];
}

bool playedByComputer(const MatchOptions& o, int seat, Reading reading) {
  // The readings use different arrays: mind is indexed by player, seatLevel by seat.
  if (reading == Reading::PlayerMind) return seatMind(o, seat) >= 1;
  return isSeat(seat) && o.seatLevel[seat] > kHuman;
}

}  // namespace wc::seats
