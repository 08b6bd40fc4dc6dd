#include "core/MatchTexts.h"

#include "core/Seats.h"
#include "platform/Decimal.h"

namespace wc::texts {

std::string playerText(const MatchOptions& o, int seat, const char* after) {
  std::string text = "Player ";
  text += decimal(seats::playerNumber(seat, o.layout));
  return text += after;
}

std::string turnText(const MatchOptions& o, int seat) { return playerText(o, seat, "'s\nTurn"); }
std::string lostTurnText(const MatchOptions& o, int seat) {
  return playerText(o, seat, layoutInfo(o.layout).lostTurnAfter);
}
std::string winnerText(const MatchOptions& o, int seat) { return playerText(o, seat, "\nWon"); }
std::string loserText(const MatchOptions& o, int seat) { return playerText(o, seat, " loses a turn"); }

}  // namespace wc::texts
