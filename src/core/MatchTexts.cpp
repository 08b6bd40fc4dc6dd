#include "core/MatchTexts.h"

#include <algorithm>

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

std::string cellName(Cell c) {
  std::string name(1, static_cast<char>('a' + std::clamp(c.x, 0, 7)));
  return name += static_cast<char>('1' + std::clamp(c.y, 0, 7));
}

namespace {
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

std::string movedText(const MatchOptions& o, int mover, const std::vector<Cell>& path) {
  if (path.size() < 2) return {};
  std::string text = playerText(o, mover, " moved a cup from ");
  text += cellName(path.front());
  if (path.size() > 2) text += " via " + cellList(path, 1, path.size() - 1);
  return text += " to " + cellName(path.back());
}

std::string lockedText(const MatchOptions& o, int seat, Cell at) {
  return playerText(o, seat, " locked a cup on ") + cellName(at);
}

std::string revealedText(const MatchOptions& o, int owner, Cell at) {
  return "The cup on " + cellName(at) + " is " + playerText(o, owner, "'s: ") + playerText(o, owner, " moves it next");
}

std::string challengedText(const MatchOptions& o, int mover, int challenger) {
  if (isSeat(challenger)) return playerText(o, challenger, " challenges the move of ") + playerText(o, mover, "");
  return playerText(o, mover, "'s move is challenged. Who challenges? Pick your colour");
}

std::string ownerText(const MatchOptions& o, int seat) {
  return playerText(o, seat, "").insert(0, "The cup belongs to ");
}

std::string cellText(const Match& m, const MatchOptions& o, Cell c) {
  std::string text = cellName(c) + ": ";
  const int code = m.board[std::clamp(c.x, 0, 7)][std::clamp(c.y, 0, 7)];
  if (const auto& sel = m.selection) {
    if (c == sel->cup) return text += "the selected cup";
    if (std::find(sel->targets.begin(), sel->targets.end(), c) != sel->targets.end()) return text += "move here";
  }
  if (code == cellcode::kCorner) return text += "out of play";
  if (code == cellcode::kLocked) {
    // A locked cup is its goal line's seat's.
    for (int seat = 1; seat <= kSeats; ++seat)
      if (seats::inPlay(o, seat) && rules::inGoalLine(seat, c.x, c.y))
        return text += playerText(o, seat, "'s cup, locked");
    return text += "a locked cup";
  }
  if (code > cellcode::kRevealed && code <= cellcode::kRevealed + kSeats)
    return text += playerText(o, code - cellcode::kRevealed, "'s cup, revealed");
  if (cellcode::holdsCup(code)) return text += "a cup";
  return text += "empty";
}

std::string selectedText(const Selection& s) {
  std::string text = cellName(s.cup) + " selected";
  if (s.targets.empty()) return text;
  // From the bottom row up, each row from the left, as the cells are named.
  std::vector<Cell> targets;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (std::find(s.targets.begin(), s.targets.end(), Cell{x, y}) != s.targets.end()) targets.push_back({x, y});
  text += ": it can move to ";
  return text += cellList(targets, 0, targets.size());
}

}  // namespace wc::texts
