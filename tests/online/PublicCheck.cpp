/*
 * Judges the text of a server message and answers with the first fault found, or an empty string.
 * publicFault parses the text and picks the check by its type; a state goes on to stateFault,
 * which looks at the board, the panel and the events in turn. Field names are held against fixed
 * lists by keysFault, so a new field in the protocol fails until it is listed here. truthFault
 * starts with the same check and then works out, cell by cell, what the match's own board should
 * look like to a client.
 */
#include "PublicCheck.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/MatchRules.h"

namespace wc::online::testing {

namespace {
using json = nlohmann::json;

// Only extra fields are faults here; an absent one passes. `where` names the object in the answer.
std::string keysFault(const json& o, const std::set<std::string>& allowed, const std::string& where) {
  if (!o.is_object()) return where + " is not an object";
  for (auto it = o.begin(); it != o.end(); ++it)
    if (!allowed.count(it.key())) return where + " has a field '" + it.key() + "' nobody may see";
  return {};
}

std::string stateFault(const json& o) {
  static const std::set<std::string> kState = {
      "type",     "started",  "waiting", "away",  "board", "toMove",    "phase",      "status", "hint",  "countdown",
      "lastMove", "selected", "targets", "panel", "over",  "challenge", "endButtons", "you",    "events"};
  if (auto f = keysFault(o, kState, "the state"); !f.empty()) return f;
  // at() throws when the field is absent, so a state lacking a field read this way ends in an
  // exception, not in a fault text.
  const json& board = o.at("board");
  if (!board.is_array() || board.size() != 8) return "the board is not 8 rows";
  for (const json& row : board) {
    if (!row.is_string() || row.get<std::string>().size() != 8) return "a board row is not 8 characters";
    for (char c : row.get<std::string>())
      if (std::string("#.o1234abcd").find(c) == std::string::npos) return std::string("the board shows '") + c + "'";
  }
  // Checked only when it is an object, so a state without a last move passes; `over` and the panel
  // are treated likewise.
  if (o.at("lastMove").is_object())
    if (auto f = keysFault(o.at("lastMove"), {"from", "to", "path", "mover"}, "the last move"); !f.empty()) return f;
  if (auto f = keysFault(o.at("you"), {"player", "seats"}, "you"); !f.empty()) return f;
  if (o.at("over").is_object())
    if (auto f = keysFault(o.at("over"), {"winner"}, "over"); !f.empty()) return f;
  if (const json& p = o.at("panel"); p.is_object()) {
    static const std::set<std::string> kPanel = {"mover",    "byComputer", "options",   "open",
                                                 "picked",   "choices",    "yours",     "owner",
                                                 "ownerWho", "ownerText",  "loserText", "calledOff"};
    if (auto f = keysFault(p, kPanel, "the panel"); !f.empty()) return f;
    // Naming the owner's seat any earlier would give away what the challenge is about.
    if (p.at("owner") == "seat" && o.at("phase") != "verdict") return "the panel shows an owner outside the verdict";
  }
  for (const json& e : o.at("events")) {
    static const std::set<std::string> kEvent = {"kind",  "name", "from", "to",       "path",
                                                 "mover", "goal", "disc", "discsGone"};
    if (auto f = keysFault(e, kEvent, "an event"); !f.empty()) return f;
    // A disc of 0 shows no colour and passes on any move; a disc of 3 passes only where goal is
    // true.
    if (e.contains("disc") && e.at("disc") != 0 && e.at("goal") != true)
      return "a move that is no goal move shows a colour";
  }
  return {};
}
}  // namespace

std::string publicFault(const std::string& text) {
  // With exceptions turned off, bad JSON gives a discarded value, which the next line reports as a
  // fault.
  json o = json::parse(text, nullptr, false);
  if (o.is_discarded() || !o.is_object() || !o.contains("type")) return "not a message: " + text;
  const json& type = o.at("type");
  if (type == "state") return stateFault(o);
  if (type == "joined") {
    if (auto f = keysFault(o, {"type", "room", "player", "token", "options", "servers"}, "joined"); !f.empty())
      return f;
    return keysFault(o.at("options"), {"cups", "layout", "minds", "colours"}, "the options");
  }
  if (type == "error") return keysFault(o, {"type", "code", "message"}, "an error");
  if (type == "moved") return keysFault(o, {"type", "url"}, "moved");
  return "a message of no known type: " + text;
}

std::string truthFault(const std::string& text, const Match& truth) {
  // Has to come first: it makes sure that the board is 8 rows of 8 characters before the loops
  // index into it.
  if (auto f = publicFault(text); !f.empty()) return f;
  json o = json::parse(text, nullptr, false);
  // Before the start there is no position to compare, so the public check is all that applies.
  if (o.at("type") != "state" || !o.at("started").get<bool>()) return {};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The message holds rows, so y comes first; the match's board is indexed by x first.
      const char c = o.at("board")[y].get<std::string>()[x];
      const int code = truth.board[x][y];
      // Stays for any code not matched below, so such a cell must look empty.
      char want = '.';
      if (code == cellcode::kCorner)
        want = '#';
      else if (code >= 1 && code <= 4)
        want = 'o';
      else if (code == cellcode::kLocked)
        for (int s = 1; s <= kSeats; ++s)
          if (rules::inGoalLine(s, x, y)) want = static_cast<char>('0' + s);
      // Revealed cups carry their seat plus 10, so 11 gives 'a' and 14 gives 'd'.
      if (code >= 11 && code <= 14) want = static_cast<char>('a' + code - 11);
      if (c != want)
        return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") shows '" + c + "' for code " +
               std::to_string(code);
    }
  return {};
}

}  // namespace wc::online::testing
