#include "core/MatchRecord.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/MatchInvariants.h"
#include "core/MatchRules.h"
#include "core/Phases.h"
#include "platform/Decimal.h"

namespace wc::matchrecord {

namespace {

constexpr std::string_view kMagic = "whosecup match ";
constexpr std::string_view kCheck = "check ";
// Far more turns than any run of challenges can owe, or pass without a move.
constexpr int kMaxSitOut = 1000;
constexpr int kMaxKnowledge = 15;
constexpr int kMicrosPerSecond = 1'000'000;
// The longest length a record holds, in seconds (the reader's bound on a number): eleven days.
constexpr std::int64_t kMaxLengthSeconds = 1'000'000;

// Adler-32: cheap enough for every turn start and sure to see any one changed byte.
std::uint32_t adler32(const char* first, const char* last) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1, b = 0;
  // 5552 bytes is the most that two sums can take before they could overflow.
  while (first != last) {
    const char* end = last - first > 5552 ? first + 5552 : last;
    for (; first != end; ++first) {
      a += static_cast<unsigned char>(*first);
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

// "check ", the body's Adler-32 in eight hex digits, and a line break.
constexpr std::size_t kCheckSize = kCheck.size() + 9;
void writeCheckLine(const char* first, const char* last, char* out) {
  const std::uint32_t sum = adler32(first, last);
  for (char c : kCheck) *out++ = c;
  for (int shift = 28; shift >= 0; shift -= 4) *out++ = "0123456789abcdef"[(sum >> shift) & 0xf];
  *out = '\n';
}

// Where the text's check line starts: its last line, if that begins with "check "; npos
// if the text does not end in such a line.
std::size_t checkLineAt(std::string_view text) {
  if (!text.ends_with('\n')) return std::string_view::npos;
  const std::size_t prev = text.rfind('\n', text.size() - 2);
  const std::size_t at = prev == std::string_view::npos ? 0 : prev + 1;
  return text.substr(at).starts_with(kCheck) ? at : std::string_view::npos;
}

// The body after its first line, read from the front: each line a keyword and whole numbers
// between runs of spaces, tabs and returns, or a title that must stand exactly as written.
class Reader {
 public:
  Reader(const char* at, const char* end) : at_(at), end_(end) {}
  // The next line: `keyword` (none for a grid's rows), then exactly `n` whole numbers into out.
  bool next(const char* keyword, int n, int* out) {
    if (*keyword) {
      skipBlanks();
      if (!take(keyword) || !wordEnds()) return false;
    }
    for (int i = 0; i < n; ++i)
      if (!number(out[i])) return false;
    skipBlanks();
    return take("\n");
  }
  bool nextIs(const char* line) { return take(line) && take("\n"); }
  // The first number after `keyword` on the next line, the rest left unread.
  bool leading(const char* keyword, int& out) {
    skipBlanks();
    return take(keyword) && wordEnds() && number(out);
  }
  bool done() const { return at_ == end_; }

 private:
  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  void skipBlanks() {
    while (at_ != end_ && blank(*at_)) ++at_;
  }
  bool wordEnds() const { return at_ == end_ || blank(*at_) || *at_ == '\n'; }
  bool take(const char* text) {
    while (*text)
      if (at_ == end_ || *at_++ != *text++) return false;
    return true;
  }
  // A word that is a whole number from -1,000,000 to 1,000,000, digits after an optional minus.
  bool number(int& v) {
    skipBlanks();
    const bool minus = at_ != end_ && *at_ == '-';
    if (minus) ++at_;
    const char* digits = at_;
    int n = 0;
    for (; at_ != end_ && *at_ >= '0' && *at_ <= '9'; ++at_)
      if (n <= 1000000) n = n * 10 + (*at_ - '0');  // past the bound it no longer grows, so never overflows
    if (at_ == digits || n > 1000000 || !wordEnds()) return false;
    v = minus ? -n : n;
    return true;
  }

  const char* at_;
  const char* end_;
};

bool readGrid(Reader& in, const char* title, Grid& g) {
  if (!in.nextIs(title)) return false;
  int row[8];
  for (int y = 7; y >= 0; --y) {
    if (!in.next("", 8, row)) return false;
    for (int x = 0; x < 8; ++x) g[x][y] = row[x];
  }
  return true;
}

const char* kLayerTitles[kSeats + 1] = {"layer 0", "layer 1", "layer 2", "layer 3", "layer 4"};

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool cellOnBoard(Cell c) { return rules::onBoard(c.x, c.y); }
// The longest way a move can go: a chain visits each of a quarter of the cells at most once.
constexpr int kMaxPath = 17;

// A 64-bit key as four numbers of 16 bits, the highest first.
constexpr int kKeyParts = 4;
constexpr int kPart = 0xffff;

// "seen" lines: each position a turn started from since the last lock, and how many times.
bool readSeenPositions(Reader& in, Match& m) {
  m.seenPositions.clear();
  int first = 0;
  for (Reader next = in; next.leading("seen", first); next = in) {
    int v[kKeyParts + 1];
    if (!in.next("seen", kKeyParts + 1, v)) return false;
    std::uint64_t key = 0;
    for (int i = 0; i < kKeyParts; ++i) {
      if (!inRange(v[i], 0, kPart)) return false;
      key = (key << 16) | static_cast<std::uint64_t>(v[i]);
    }
    // The rule ends the match at the last count, so a match that goes on has seen less.
    if (!inRange(v[kKeyParts], 1, rules::kPositionRepeats - 1)) return false;
    m.seenPositions.push_back({key, v[kKeyParts]});
  }
  return true;
}

// "belief" lines, one per cup an Expert seat has a reading of, seats and then cells in scan
// order; then a "faced" line per Expert seat: the positions it lately faced and its turns in
// a row without a cup brought forward.
constexpr int kBeliefNumbers = 3 + kSeats + 3;
constexpr int kFacedNumbers = 1 + 3 * CupBeliefs::kRecent + 1;
bool isExpertSeat(const MatchOptions& o, int seat) {
  return isSeat(seat) && o.seatLevel[seat] == kExpert && rules::seatInPlay(o, seat);
}
bool readBeliefs(Reader& in, const MatchOptions& o, Match& m) {
  int first = 0, lastOrder = -1;
  for (Reader next = in; next.leading("belief", first); next = in) {
    int v[kBeliefNumbers];
    if (!in.next("belief", kBeliefNumbers, v)) return false;
    const int seat = v[0];
    const Cell c{v[1], v[2]};
    if (!isExpertSeat(o, seat) || !cellOnBoard(c)) return false;
    const int order = seat * 64 + c.y * 8 + c.x;
    if (order <= lastOrder) return false;
    lastOrder = order;
    CupBeliefs& b = m.beliefs[seat];
    for (int k = 0; k < kSeats; ++k) {
      if (!inRange(v[3 + k], 0, CupBeliefs::kRuledOut)) return false;
      b.against[c.x][c.y][k] = static_cast<std::uint8_t>(v[3 + k]);
    }
    const int* hold = v + 3 + kSeats;
    if (!inRange(hold[0], 0, 100) || !inRange(hold[1], 0, 100) || !inRange(hold[2], 0, 100) ||
        hold[0] + hold[1] + hold[2] > 100)
      return false;
    b.doubted[c.x][c.y] = static_cast<std::uint8_t>(hold[0]);
    b.unsure[c.x][c.y] = static_cast<std::uint8_t>(hold[1]);
    b.givenUp[c.x][c.y] = static_cast<std::uint8_t>(hold[2]);
  }
  int lastSeat = 0;
  for (Reader next = in; next.leading("faced", first); next = in) {
    int v[kFacedNumbers];
    if (!in.next("faced", kFacedNumbers, v)) return false;
    const int seat = v[0];
    if (!isExpertSeat(o, seat) || seat <= lastSeat) return false;
    lastSeat = seat;
    CupBeliefs& b = m.beliefs[seat];
    for (int i = 0; i < CupBeliefs::kRecent; ++i) {
      const int* f = v + 1 + 3 * i;
      if (!inRange(f[0], 0, kPart) || !inRange(f[1], 0, kPart) || !inRange(f[2], 0, 255)) return false;
      b.facedKey[i] = static_cast<std::uint32_t>(f[0]) << 16 | static_cast<std::uint32_t>(f[1]);
      b.facedTimes[i] = static_cast<std::uint8_t>(f[2]);
    }
    if (!inRange(v[kFacedNumbers - 1], 0, 255)) return false;
    b.stalled = static_cast<std::uint8_t>(v[kFacedNumbers - 1]);
  }
  return true;
}

bool readFields(Reader& in, Saved& s) {
  MatchOptions& o = s.options;
  Match& m = s.match;
  int v[8];
  if (!in.next("options", 2, v)) return false;
  o.cups = static_cast<CupCount>(v[0]);
  o.layout = static_cast<MatchLayout>(v[1]);
  if (!in.next("levels", kSeats, v)) return false;
  for (int i = 1; i <= kSeats; ++i) o.seatLevel[i] = v[i - 1];
  for (int p = 1; p <= kSeats; ++p) {
    if (!in.next("player", 7, v) || v[0] != p) return false;
    o.colourIndex[p] = v[1];
    for (int c = 2; c <= 5; ++c)
      if (v[c] < 0 || v[c] > 255) return false;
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
  for (int i = 1; i <= kSeats; ++i) m.turnsToSitOut[i] = v[i - 1];
  if (!in.next("last", 6, v)) return false;
  m.lastMove = LastMove{{v[0], v[1]}, {v[2], v[3]}, v[4], v[5], {}};
  if (!in.next("flags", 8, v)) return false;
  for (int f : v)
    if (f != 0 && f != 1) return false;
  // The fourth flag, the board's lock, follows from where the turn stands and is not read.
  m.won = v[0];
  m.moveOpen = v[1];
  m.advanced = v[2];
  m.skipCountdown = v[4];
  m.computerChallenges = v[5];
  m.challengeChecked = v[6];
  m.noWinner = v[7];
  if (!in.next("unmoved", 1, v)) return false;
  m.turnsWithoutMove = v[0];
  if (!in.next("challenger", 1, v)) return false;
  m.challengerSeat = v[0];
  // Either exactly "planned none" or a planned move; its path is drawing only, not kept.
  Reader none = in;
  if (none.nextIs("planned none")) {
    in = none;
    m.plannedMove.reset();
  } else {
    if (!in.next("planned", 4, v)) return false;
    m.plannedMove = PlannedMove{{v[0], v[1]}, {v[2], v[3]}, {}};
  }
  // The way the last move went, for its trace; a record without it draws the straight way.
  m.lastMove.path = {m.lastMove.from, m.lastMove.to};
  int n = 0;
  if (Reader probe = in; probe.leading("path", n)) {
    if (n < 2 || n > kMaxPath) return false;
    int cells[2 * kMaxPath + 1];
    if (!in.next("path", 1 + 2 * n, cells)) return false;
    m.lastMove.path.clear();
    for (int i = 0; i < n; ++i) {
      const Cell c{cells[1 + 2 * i], cells[2 + 2 * i]};
      if (!cellOnBoard(c)) return false;
      m.lastMove.path.push_back(c);
    }
    if (m.lastMove.path.front() != m.lastMove.from || m.lastMove.path.back() != m.lastMove.to) return false;
  }
  // The lines after it are newer still, and each may be missing: a record without them reads
  // with no position seen yet, Expert seats that start reading the play afresh, and nothing
  // counted yet of what each player has done or how long the match has lasted.
  if (!readSeenPositions(in, m) || !readBeliefs(in, o, m)) return false;
  m.tally = MatchTally{};
  if (Reader probe = in; probe.leading("tally", n)) {
    for (int p = 1; p <= kSeats; ++p) {
      if (!in.next("tally", 5, v) || v[0] != p) return false;
      for (int i = 1; i <= 4; ++i)
        if (v[i] < 0) return false;
      m.tally.player[p] = PlayerTally{v[1], v[2], v[3], v[4]};
    }
    if (!in.next("length", 2, v) || v[0] < 0 || v[1] < 0 || v[1] >= kMicrosPerSecond) return false;
    m.tally.lengthMicros = std::int64_t{v[0]} * kMicrosPerSecond + v[1];
  }
  return in.done();
}

// Why the match read cannot go on; nullptr when it can. The reason's text lives in `why`.
const char* inconsistency(const Saved& s, std::string& detail) {
  const MatchOptions& o = s.options;
  const Match& m = s.match;
  if (!inRange(static_cast<int>(o.cups), 1, 2) || !inRange(static_cast<int>(o.layout), 1, 3))
    return "options out of range";
  for (int i = 1; i <= kSeats; ++i)
    if (!inRange(o.seatLevel[i], 0, kExpert) || !inRange(o.mind[i], 0, kExpert) ||
        !inRange(o.colourIndex[i], 0, kColourChoices - 1))
      return "a level, mind or colour out of range";
  if (m.won || m.noWinner) return "a finished match";
  for (int seat = 1; seat <= kSeats; ++seat)
    if (rules::seatInPlay(o, seat) && rules::hasWon(m.board, seat, o)) return "a finished match";
  if (m.plannedMove && (!cellOnBoard(m.plannedMove->from) || !cellOnBoard(m.plannedMove->to)))
    return "a planned move out of range";
  const std::vector<std::string> faults = invariants::faults(m, o);
  if (!faults.empty()) {
    detail = faults.front();
    return "a position that cannot arise in play";
  }
  return nullptr;
}

}  // namespace

std::string seal(const std::string& text) {
  std::string body = text;
  if (const std::size_t at = checkLineAt(body); at != std::string::npos) body.erase(at);
  const std::size_t size = body.size();
  body.resize(size + kCheckSize);
  writeCheckLine(body.data(), body.data() + size, body.data() + size);
  return body;
}

std::string write(const MatchOptions& o, const Match& m) {
  // Written at every turn start: appended to one string (about 1,100 characters, more with the
  // positions seen and an Expert's reading of the play), no stream.
  std::string out;
  out.reserve(2048);
  auto text = [&out](std::string_view t) { out.append(t); };
  auto num = [&out](int v) {
    char digits[12];
    char* p = digits + sizeof digits;
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do *--p = static_cast<char>('0' + u % 10);
    while ((u /= 10) != 0);
    if (v < 0) *--p = '-';
    out.append(p, digits + sizeof digits);
  };
  auto line = [&](const char* keyword, std::initializer_list<int> values) {
    text(keyword);
    for (int v : values) {
      out += ' ';
      num(v);
    }
    out += '\n';
  };
  auto grid = [&](const char* title, const Grid& g) {
    text(title);
    out += '\n';
    for (int y = 7; y >= 0; --y)
      for (int x = 0; x < 8; ++x) {
        num(g[x][y]);
        out += x == 7 ? '\n' : ' ';
      }
  };
  text(kMagic);
  num(kFormat);
  out += '\n';
  line("options", {static_cast<int>(o.cups), static_cast<int>(o.layout)});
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
  // A verdict given before the turn passed goes on with the turn passing at once.
  line("flags", {m.won, m.moveOpen, m.advanced, turn::boardLocked(m), m.skipCountdown || turn::turnPassesNext(m),
                 m.computerChallenges, m.challengeChecked, m.noWinner});
  line("unmoved", {m.turnsWithoutMove});
  line("challenger", {m.challengerSeat});
  if (m.plannedMove)
    line("planned", {m.plannedMove->from.x, m.plannedMove->from.y, m.plannedMove->to.x, m.plannedMove->to.y});
  else
    text("planned none\n");
  // The way of a move still on the board; one taken back has none to draw.
  const std::vector<Cell>& path = l.path;
  if (!rules::isCorner(l.from.x, l.from.y) && path.size() >= 2 && path.size() <= kMaxPath) {
    text("path ");
    num(static_cast<int>(path.size()));
    for (Cell c : path) {
      out += ' ';
      num(c.x);
      out += ' ';
      num(c.y);
    }
    out += '\n';
  }
  for (const SeenPosition& seen : m.seenPositions) {
    const std::uint64_t k = seen.key;
    line("seen", {static_cast<int>(k >> 48 & kPart), static_cast<int>(k >> 32 & kPart),
                  static_cast<int>(k >> 16 & kPart), static_cast<int>(k & kPart), seen.times});
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!isExpertSeat(o, seat)) continue;
    const CupBeliefs& b = m.beliefs[seat];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t* a = b.against[x][y];
        if (!(a[0] | a[1] | a[2] | a[3] | b.doubted[x][y] | b.unsure[x][y] | b.givenUp[x][y])) continue;
        line("belief", {seat, x, y, a[0], a[1], a[2], a[3], b.doubted[x][y], b.unsure[x][y], b.givenUp[x][y]});
      }
  }
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!isExpertSeat(o, seat)) continue;
    const CupBeliefs& b = m.beliefs[seat];
    text("faced ");
    num(seat);
    for (int i = 0; i < CupBeliefs::kRecent; ++i) {
      for (int v :
           {static_cast<int>(b.facedKey[i] >> 16), static_cast<int>(b.facedKey[i] & kPart), int{b.facedTimes[i]}}) {
        out += ' ';
        num(v);
      }
    }
    out += ' ';
    num(b.stalled);
    out += '\n';
  }
  for (int pl = 1; pl <= kSeats; ++pl) {
    const PlayerTally& t = m.tally.player[pl];
    // No match comes near the reader's bound, but a record must always read back.
    auto bounded = [](int v) { return std::clamp(v, 0, 1'000'000); };
    line("tally", {pl, bounded(t.moves), bounded(t.challengesMade), bounded(t.challengesWon), bounded(t.turnsSatOut)});
  }
  const std::int64_t length = std::max<std::int64_t>(m.tally.lengthMicros, 0);
  const std::int64_t seconds = std::min(length / kMicrosPerSecond, kMaxLengthSeconds);
  line("length",
       {static_cast<int>(seconds), seconds == kMaxLengthSeconds ? 0 : static_cast<int>(length % kMicrosPerSecond)});
  const std::size_t size = out.size();
  out.resize(size + kCheckSize);
  writeCheckLine(out.data(), out.data() + size, out.data() + size);
  return out;
}

namespace {

// Why the text is not a record of a match that can go on; nullptr when it is, read into s.
const char* refusal(std::string_view text, Saved& s) {
  const std::size_t firstEnd = text.find('\n');
  if (!text.starts_with(kMagic) || firstEnd == std::string_view::npos)
    return text.size() < kMagic.size() && kMagic.starts_with(text) ? "truncated" : "damaged";
  if (text.substr(kMagic.size(), firstEnd - kMagic.size()) != decimal(kFormat)) return "written by another version";
  const std::size_t at = checkLineAt(text);
  if (at == std::string_view::npos) return "truncated";
  char check[kCheckSize];
  writeCheckLine(text.data(), text.data() + at, check);
  if (text.substr(at) != std::string_view(check, kCheckSize)) return "damaged";
  Reader in(text.data() + firstEnd + 1, text.data() + at);
  return readFields(in, s) ? nullptr : "damaged";
}

}  // namespace

std::optional<Saved> read(const std::string& text, std::string& why) {
  Saved s;
  if (const char* bad = refusal(text, s)) {
    why = bad;
    return std::nullopt;
  }
  std::string detail;
  if (const char* bad = inconsistency(s, detail)) {
    why = "inconsistent: ";
    why += bad;
    if (!detail.empty()) (why += ": ") += detail;
    return std::nullopt;
  }
  return s;
}

}  // namespace wc::matchrecord
