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
std::string loserText(const MatchOptions& o, int seat) { return playerText(o, seat, " sits out the next turn"); }

const char* noWinnerHint(NoWinnerReason why) {
  return why == NoWinnerReason::RepeatedPosition ? hint::kSamePosition : hint::kNoCupCouldMove;
}

std::string summaryTitle(const MatchOptions& o, const Match& m) {
  if (m.won) return playerText(o, m.seatToMove, " won");
  if (m.noWinner)
    return m.noWinnerReason == NoWinnerReason::RepeatedPosition ? "No winner: the same position came back"
                                                                : "No winner: no cup could move";
  return "";
}

std::string summaryLines(const MatchOptions& o, const Match& m) {
  std::string text;
  // The players of the layout: those who play a seat in it.
  const LayoutInfo& l = layoutInfo(o.layout);
  bool listed[kSeats + 1] = {};
  for (int seat = 1; seat <= kSeats; ++seat)
    if (l.inPlay[seat]) listed[l.player[seat]] = true;
  for (int p = 1; p <= kSeats; ++p) {
    if (!listed[p]) continue;
    const PlayerTally& t = m.tally.player[p];
    text += "Player " + decimal(p) + ": " + decimal(t.moves) + " moves, challenges " + decimal(t.challengesWon) + "/" +
            decimal(t.challengesMade) + ", sat out " + decimal(t.turnsSatOut) + "\n";
  }
  return text += "Length " + minutesAndSeconds(m.tally.lengthMicros);
}

std::string minutesAndSeconds(std::int64_t micros) {
  const std::int64_t seconds = micros > 0 ? micros / 1'000'000 : 0;
  const std::int64_t s = seconds % 60, minutes = seconds / 60 < 1'000'000 ? seconds / 60 : 999'999;
  return decimal(static_cast<int>(minutes)) + (s < 10 ? ":0" : ":") + decimal(static_cast<int>(s));
}

}  // namespace wc::texts
