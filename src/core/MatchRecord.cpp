#include "core/MatchRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/MatchRules.h"
#include "platform/Decimal.h"

namespace wc::matchrecord {

namespace {

constexpr const char* kMagic = "whosecup match ";
constexpr const char* kCheck = "check ";
// Far more turns than any run of challenges can owe, or pass without a move.
constexpr int kMaxSitOut = 1000;
constexpr int kMaxKnowledge = 15;

// Adler-32: cheap enough for every turn start and sure to see any one changed byte.
std::uint32_t adler32(const std::string& s) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1, b = 0;
  // 5552 bytes is the most that two sums can take before they could overflow.
  for (std::size_t at = 0; at < s.size(); at += 5552) {
    const std::size_t end = std::min(s.size(), at + 5552);
    for (std::size_t i = at; i < end; ++i) {
      a += static_cast<unsigned char>(s[i]);
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

std::string checkLine(const std::string& body) {
  std::string line = kCheck;
  const std::uint32_t sum = adler32(body);
  for (int shift = 28; shift >= 0; shift -= 4) line += "0123456789abcdef"[(sum >> shift) & 0xf];
  return line + "\n";
}

// Where the check line starts: after the last line break before the final one; npos if
// the text does not end in a line.
std::size_t checkLineStart(const std::string& text) {
  if (text.empty() || text.back() != '\n') return std::string::npos;
  const std::size_t prev = text.rfind('\n', text.size() - 2);
  return prev == std::string::npos ? 0 : prev + 1;
}

// The words of a line, between runs of spaces and tabs.
std::vector<std::string_view> split(const std::string& line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > at) words.emplace_back(line.data() + at, end - at);
    at = end;
  }
  return words;
}

// The body read line by line: each line a keyword and whole numbers.
class Lines {
 public:
  explicit Lines(const std::string& body) {
    for (std::size_t at = 0; at < body.size();) {
      std::size_t end = body.find('\n', at);
      if (end == std::string::npos) end = body.size();
      lines_.push_back(body.substr(at, end - at));
      at = end + 1;
    }
  }
  // The next line, which must be `keyword` followed by exactly `n` whole numbers, separated
  // by spaces.
  bool next(const std::string& keyword, int n, std::vector<int>& out) {
    out.clear();
    if (at_ >= lines_.size()) return false;
    std::vector<std::string_view> words = split(lines_[at_++]);
    std::size_t w = 0;
    if (!keyword.empty()) {
      if (words.empty() || words[0] != keyword) return false;
      w = 1;
    }
    if (words.size() != w + static_cast<std::size_t>(n)) return false;
    for (; w < words.size(); ++w) {
      int v = 0;
      const char* first = words[w].data();
      const char* last = first + words[w].size();
      const auto [end, ec] = std::from_chars(first, last, v);
      if (ec != std::errc() || end != last || v < -1000000 || v > 1000000) return false;
      out.push_back(v);
    }
    return true;
  }
  bool nextIs(const std::string& line) { return at_ < lines_.size() && lines_[at_++] == line; }
  bool peek(const std::string& keyword) const { return at_ < lines_.size() && lines_[at_].rfind(keyword, 0) == 0; }
  bool done() const { return at_ == lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
};

bool readGrid(Lines& in, const std::string& title, Grid& g) {
  if (!in.nextIs(title)) return false;
  std::vector<int> row;
  for (int y = 7; y >= 0; --y) {
    if (!in.next("", 8, row)) return false;
    for (int x = 0; x < 8; ++x) g[x][y] = row[static_cast<std::size_t>(x)];
  }
  return true;
}

const char* kLayerTitles[kSeats + 1] = {"layer 0", "layer 1", "layer 2", "layer 3", "layer 4"};

bool readFields(Lines& in, Saved& s) {
  MatchOptions& o = s.options;
  Match& m = s.match;
  std::vector<int> v;
  if (!in.next("options", 2, v)) return false;
  o.cups = v[0];
  o.layout = v[1];
  if (!in.next("levels", kSeats, v)) return false;
  for (int i = 1; i <= kSeats; ++i) o.seatLevel[i] = v[static_cast<std::size_t>(i - 1)];
  for (int p = 1; p <= kSeats; ++p) {
    if (!in.next("player", 7, v) || v[0] != p) return false;
    o.colourIndex[p] = v[1];
    for (int c = 2; c <= 5; ++c)
      if (v[static_cast<std::size_t>(c)] < 0 || v[static_cast<std::size_t>(c)] > 255) return false;
    o.colour[p] = Color32{static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3]),
                          static_cast<std::uint8_t>(v[4]), static_cast<std::uint8_t>(v[5])};
    o.mind[p] = v[6];
  }
  if (!readGrid(in, "board", m.board)) return false;
  for (int l = 0; l <= kSeats; ++l)
    if (!readGrid(in, kLayerTitles[l], m.knowledge[l])) return false;
  if (!in.next("seat", 1, v)) return false;
  m.seatToMove = v[0];
  if (!in.next("sitout", kSeats, v)) return false;
  for (int i = 1; i <= kSeats; ++i) m.turnsToSitOut[i] = v[static_cast<std::size_t>(i - 1)];
  if (!in.next("last", 6, v)) return false;
  m.lastMove = LastMove{{v[0], v[1]}, {v[2], v[3]}, v[4], v[5]};
  if (!in.next("flags", 8, v)) return false;
  for (int f : v)
    if (f != 0 && f != 1) return false;
  m.won = v[0];
  m.moveOpen = v[1];
  m.advanced = v[2];
  m.boardLocked = v[3];
  m.skipCountdown = v[4];
  m.computerChallenges = v[5];
  m.challengeChecked = v[6];
  m.noWinner = v[7];
  if (!in.next("unmoved", 1, v)) return false;
  m.turnsWithoutMove = v[0];
  if (!in.next("challenger", 1, v)) return false;
  m.challengerSeat = v[0];
  if (in.peek("planned none")) {
    if (!in.nextIs("planned none")) return false;
    m.plannedMove.reset();
  } else {
    if (!in.next("planned", 4, v)) return false;
    m.plannedMove = PlannedMove{{v[0], v[1]}, {v[2], v[3]}, {}};  // the path is drawing only, not kept
  }
  return in.done();
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool cellOnBoard(Cell c) { return rules::onBoard(c.x, c.y); }

// The seat a cup code on cell c belongs to; 0 for no cup.
int cupOwner(const MatchOptions& o, int code, Cell c) {
  if (isSeat(code)) return code;
  if (isSeat(code - cellcode::kRevealed)) return code - cellcode::kRevealed;
  if (code == cellcode::kLocked)
    for (int s = 1; s <= kSeats; ++s)
      if (rules::seatInPlay(o, s) && rules::inGoalLine(s, c.x, c.y)) return s;
  return 0;
}

// Why the match read cannot go on; empty when it can.
std::string inconsistency(const Saved& s) {
  const MatchOptions& o = s.options;
  const Match& m = s.match;
  if (!inRange(o.cups, 1, 2) || !inRange(o.layout, 1, 3)) return "options out of range";
  for (int i = 1; i <= kSeats; ++i)
    if (!inRange(o.seatLevel[i], 0, 3) || !inRange(o.mind[i], 0, 3) ||
        !inRange(o.colourIndex[i], 0, kColourChoices - 1))
      return "a level, mind or colour out of range";
  int owned[kSeats + 1] = {};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const int code = m.board[x][y];
      if (rules::isCorner(x, y) != (code == cellcode::kCorner)) return "a corner out of place";
      if (code == cellcode::kEmpty || code == cellcode::kCorner) continue;
      const int owner = cupOwner(o, code, {x, y});
      if (!rules::seatInPlay(o, owner)) return "a board code out of range";
      ++owned[owner];
      for (const Grid& layer : m.knowledge)
        if (!inRange(layer[x][y], 0, kMaxKnowledge)) return "a knowledge code out of range";
    }
  for (const Grid& layer : m.knowledge)
    for (const auto& column : layer)
      for (int v : column)
        if (!inRange(v, 0, kMaxKnowledge)) return "a knowledge code out of range";
  for (int seat = 1; seat <= kSeats; ++seat) {
    const int want = rules::seatInPlay(o, seat) ? rules::cupCount(o.cups) : 0;
    if (owned[seat] != want) return "cup counts that do not match the options";
    if (rules::seatInPlay(o, seat) && rules::hasWon(m.board, seat, o.cups, o.layout)) return "a finished match";
  }
  if (m.won || m.noWinner) return "a finished match";
  if (!inRange(m.turnsWithoutMove, 0, kMaxSitOut)) return "turns without a move out of range";
  if (m.advanced ? !rules::seatInPlay(o, m.seatToMove) : !isSeat(m.seatToMove)) return "no seat to move";
  for (int i = 1; i <= kSeats; ++i)
    if (!inRange(m.turnsToSitOut[i], 0, kMaxSitOut)) return "turns to sit out out of range";
  const LastMove& l = m.lastMove;
  if (!cellOnBoard(l.from) || !cellOnBoard(l.to) || !inRange(l.cup, 0, 14) || !inRange(l.mover, 0, kSeats))
    return "a last move out of range";
  if (!inRange(m.challengerSeat, 0, kSeats)) return "a challenger out of range";
  if (m.plannedMove && (!cellOnBoard(m.plannedMove->from) || !cellOnBoard(m.plannedMove->to)))
    return "a planned move out of range";
  return {};
}

}  // namespace

std::string seal(const std::string& text) {
  std::string body = text;
  const std::size_t at = checkLineStart(body);
  if (at != std::string::npos && body.compare(at, std::string(kCheck).size(), kCheck) == 0) body.erase(at);
  return body + checkLine(body);
}

std::string write(const MatchOptions& o, const Match& m) {
  // Written at every turn start: straight into one buffer of more than enough room (a
  // record is about 1,100 characters; every number fits 11), no stream, no reallocation.
  char buf[4096];
  char* p = buf;
  auto text = [&p](const char* t) {
    while (*t) *p++ = *t++;
  };
  auto num = [&p](int v) {
    if (v >= 0 && v <= 9) {
      *p++ = static_cast<char>('0' + v);
      return;
    }
    p = std::to_chars(p, p + 12, v).ptr;
  };
  auto line = [&](const char* keyword, std::initializer_list<int> values) {
    text(keyword);
    for (int v : values) {
      *p++ = ' ';
      num(v);
    }
    *p++ = '\n';
  };
  auto grid = [&](const char* title, const Grid& g) {
    text(title);
    *p++ = '\n';
    for (int y = 7; y >= 0; --y)
      for (int x = 0; x < 8; ++x) {
        num(g[x][y]);
        *p++ = x == 7 ? '\n' : ' ';
      }
  };
  text(kMagic);
  num(kFormat);
  *p++ = '\n';
  line("options", {o.cups, o.layout});
  line("levels", {o.seatLevel[1], o.seatLevel[2], o.seatLevel[3], o.seatLevel[4]});
  for (int pl = 1; pl <= kSeats; ++pl) {
    const Color32 c = o.colour[pl];
    line("player", {pl, o.colourIndex[pl], c.r, c.g, c.b, c.a, o.mind[pl]});
  }
  grid("board", m.board);
  for (int l = 0; l <= kSeats; ++l) grid(kLayerTitles[l], m.knowledge[l]);
  line("seat", {m.seatToMove});
  line("sitout", {m.turnsToSitOut[1], m.turnsToSitOut[2], m.turnsToSitOut[3], m.turnsToSitOut[4]});
  const LastMove& l = m.lastMove;
  line("last", {l.from.x, l.from.y, l.to.x, l.to.y, l.cup, l.mover});
  line("flags", {m.won, m.moveOpen, m.advanced, m.boardLocked, m.skipCountdown, m.computerChallenges,
                 m.challengeChecked, m.noWinner});
  line("unmoved", {m.turnsWithoutMove});
  line("challenger", {m.challengerSeat});
  if (m.plannedMove)
    line("planned", {m.plannedMove->from.x, m.plannedMove->from.y, m.plannedMove->to.x, m.plannedMove->to.y});
  else
    text("planned none\n");
  std::string out(buf, p);
  out += checkLine(out);
  return out;
}

std::optional<Saved> read(const std::string& text, std::string& why) {
  const std::string magic = kMagic;
  const std::size_t firstEnd = text.find('\n');
  if (text.compare(0, magic.size(), magic) != 0 || firstEnd == std::string::npos) {
    why = text.size() < magic.size() && magic.compare(0, text.size(), text) == 0 ? "truncated" : "damaged";
    return std::nullopt;
  }
  if (text.substr(magic.size(), firstEnd - magic.size()) != decimal(kFormat)) {
    why = "written by another version";
    return std::nullopt;
  }
  const std::size_t at = checkLineStart(text);
  if (at == std::string::npos || text.compare(at, std::string(kCheck).size(), kCheck) != 0) {
    why = "truncated";
    return std::nullopt;
  }
  const std::string body = text.substr(0, at);
  if (text.substr(at) != checkLine(body)) {
    why = "damaged";
    return std::nullopt;
  }
  Lines in(body.substr(firstEnd + 1));
  Saved s;
  if (!readFields(in, s)) {
    why = "damaged";
    return std::nullopt;
  }
  if (std::string bad = inconsistency(s); !bad.empty()) {
    why = "inconsistent: " + bad;
    return std::nullopt;
  }
  return s;
}

}  // namespace wc::matchrecord
