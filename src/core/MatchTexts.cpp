/*
 * Builds the strings that the match shows or has read aloud, reading the options and the match and
 * changing neither. Status and summary texts are joined here in English, while the spoken ones
 * pass a whole-sentence pattern to lang::format with the numbers and cell names as arguments.
 * Callers give seats, which playerText and player turn into player numbers, so a team's two seats
 * are named as one player. Cells go through cellName, so a square has the same name in each spoken
 * sentence.
 */
#include "core/MatchTexts.h"

#include <algorithm>

#include "core/Seats.h"
#include "lang/Translate.h"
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

// Any reason other than the repeated position gets the text about no cup being able to move.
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
  // Indexed by player number, not by seat: two seats of one team mark the same entry, so that team
  // gets one line and not two.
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

// Drops the part of a second: 245,900,000 microseconds are 245 seconds, giving "4:05". Zero or
// negative time gives "0:00". The minutes stop at 999,999, which keeps the cast to int in range.
std::string minutesAndSeconds(std::int64_t micros) {
  const std::int64_t seconds = micros > 0 ? micros / 1'000'000 : 0;
  const std::int64_t s = seconds % 60, minutes = seconds / 60 < 1'000'000 ? seconds / 60 : 999'999;
  return decimal(static_cast<int>(minutes)) + (s < 10 ? ":0" : ":") + decimal(static_cast<int>(s));
}

// Cell {2, 1} becomes "c2", as x gives the letter and y the digit, both counted from 0. A
// coordinate off the board is named as the nearest edge cell.
std::string cellName(Cell c) {
  std::string name(1, static_cast<char>('a' + std::clamp(c.x, 0, 7)));
  return name += static_cast<char>('1' + std::clamp(c.y, 0, 7));
}

// What a screen reader hears is made in the language chosen: the patterns are the catalog's.
namespace {
std::string player(const MatchOptions& o, int seat) { return decimal(seats::playerNumber(seat, o.layout)); }

// "c3, e5": the cells of `path` from `from` up to but not including `to`.
std::string cellList(const std::vector<Cell>& path, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < path.size(); ++i) {
    if (!out.empty()) out += ", ";
    out += cellName(path[i]);
  }
  return out;
}
}  // namespace

// The path includes both ends, so two cells are a plain step and anything longer has landings to
// name. For c1, c3, e5, g7 the list covers indexes 1 and 2, giving "c3, e5". Fewer than two cells
// give an empty string.
std::string movedText(const MatchOptions& o, int mover, const std::vector<Cell>& path) {
  if (path.size() < 2) return {};
  const std::string who = player(o, mover), from = cellName(path.front()), to = cellName(path.back());
  if (path.size() == 2) return lang::format("Player %s moved a cup from %s to %s", {who, from, to});
  return lang::format("Player %s moved a cup from %s via %s to %s",
                      {who, from, cellList(path, 1, path.size() - 1), to});
}

std::string lockedText(const MatchOptions& o, int seat, Cell at) {
  return lang::format("Player %s locked a cup on %s", {player(o, seat), cellName(at)});
}

std::string revealedText(const MatchOptions& o, int owner, Cell at) {
  const std::string who = player(o, owner);
  return lang::format("The cup on %s is Player %s's: Player %s moves it next", {cellName(at), who, who});
}

// A challenger that is no seat means nobody has been named yet, so the text asks for a colour
// instead.
std::string challengedText(const MatchOptions& o, int mover, int challenger) {
  if (isSeat(challenger))
    return lang::format("Player %s challenges the move of Player %s", {player(o, challenger), player(o, mover)});
  return lang::format("Player %s's move is challenged. Who challenges? Pick your colour", {player(o, mover)});
}

std::string ownerText(const MatchOptions& o, int seat) {
  return lang::format("The cup belongs to Player %s", {player(o, seat)});
}

std::string cellText(const Match& m, const MatchOptions& o, Cell c) {
  const std::string name = cellName(c);
  const int code = m.board[std::clamp(c.x, 0, 7)][std::clamp(c.y, 0, 7)];
  // The selection is looked at before the board code, so a revealed cup that is selected is
  // announced as selected, and an empty target as a place to move to.
  if (const auto& sel = m.selection) {
    if (c == sel->cup) return lang::format("%s: the selected cup", {name});
    if (std::find(sel->targets.begin(), sel->targets.end(), c) != sel->targets.end())
      return lang::format("%s: move here", {name});
  }
  if (code == cellcode::kCorner) return lang::format("%s: out of play", {name});
  // The locked code carries no owner, so the seat is found from the goal line the cell lies in,
  // among the seats in play. If none matches, the cup is named without a player.
  if (code == cellcode::kLocked) {
    // A locked cup is its goal line's seat's.
    for (int seat = 1; seat <= kSeats; ++seat)
      if (seats::inPlay(o, seat) && rules::inGoalLine(seat, c.x, c.y))
        return lang::format("%s: Player %s's cup, locked", {name, player(o, seat)});
    return lang::format("%s: a locked cup", {name});
  }
  // A revealed code is kRevealed plus the owner's seat, so subtracting kRevealed gives the seat
  // back.
  if (code > cellcode::kRevealed && code <= cellcode::kRevealed + kSeats)
    return lang::format("%s: Player %s's cup, revealed", {name, player(o, code - cellcode::kRevealed)});
  // Reached by cups neither locked nor revealed; their owner is deliberately not told, since the
  // table cannot see it.
  if (cellcode::holdsCup(code)) return lang::format("%s: a cup", {name});
  return lang::format("%s: empty", {name});
}

// The targets are put in reading order by scanning the board, so d3, b3, c3 are spoken as "b3, c3,
// d3". The scan also names a target listed twice only once.
std::string selectedText(const Selection& s) {
  if (s.targets.empty()) return lang::format("%s selected", {cellName(s.cup)});
  // From the bottom row up, each row from the left, as the cells are named.
  std::vector<Cell> targets;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (std::find(s.targets.begin(), s.targets.end(), Cell{x, y}) != s.targets.end()) targets.push_back({x, y});
  return lang::format("%s selected: it can move to %s", {cellName(s.cup), cellList(targets, 0, targets.size())});
}

}  // namespace wc::texts
