#include "core/MatchStatistics.h"

#include <charconv>
#include <string_view>

#include "core/MatchRecord.h"
#include "core/Seats.h"
#include "platform/Decimal.h"

namespace wc::statistics {

namespace {

constexpr std::string_view kMagic = "whosecup statistics ";
// Far more matches than anybody finishes: a count past it is no count the game wrote.
constexpr int kMaxCount = 1'000'000'000;
constexpr int kFields = kFieldCount;  // finished, people, the levels, no winner

// Field i of a row, in the order the text and the names list them.
template <class R>
auto fieldsOf(R& r, int i) {
  if (i == 0) return &r.finished;
  if (i == 1) return &r.people;
  if (i <= 1 + kLevels) return &r.byLevel[i - 1];
  return &r.noWinner;
}

// The whole word as a number from 0 to kMaxCount.
bool count(std::string_view word, int& out) {
  if (word.empty()) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc{} && end == word.data() + word.size() && out >= 0 && out <= kMaxCount;
}

// Splits a line at single spaces; false for any other spacing.
bool words(std::string_view line, std::string_view (&out)[3 + kFields]) {
  std::size_t n = 0;
  while (!line.empty()) {
    if (n == std::size(out)) return false;
    const std::size_t space = line.find(' ');
    out[n++] = line.substr(0, space);
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
    if (line.empty()) return false;
  }
  return n == std::size(out);
}

}  // namespace

Row* rowOf(Statistics& s, MatchLayout layout, CupCount cups) {
  return const_cast<Row*>(rowOf(static_cast<const Statistics&>(s), layout, cups));
}

const Row* rowOf(const Statistics& s, MatchLayout layout, CupCount cups) {
  const int l = static_cast<int>(layout), c = static_cast<int>(cups);
  if (l < 1 || l > kLayouts || c < 1 || c > kCupCounts) return nullptr;
  return &s.row[l][c];
}

void count(Statistics& s, const MatchOptions& o, const Match& m) {
  Row* r = rowOf(s, o.layout, o.cups);
  if (!r || !(m.won || m.noWinner)) return;
  auto more = [](int& n) { n = n < kMaxCount ? n + 1 : n; };
  more(r->finished);
  if (!m.won) {
    more(r->noWinner);
    return;
  }
  // The winning seat's player; a team's two seats have one.
  const int level = seats::playerMind(o, seats::playerNumber(m.seatToMove, o.layout));
  if (level == kHuman)
    more(r->people);
  else if (level >= 1 && level <= kLevels)
    more(r->byLevel[level]);
}

int fieldAt(const Row& r, int i) { return i >= 0 && i < kFields ? *fieldsOf(r, i) : 0; }

const int* field(const Row& r, const std::string& name) {
  for (int i = 0; i < kFields; ++i)
    if (name == kFieldNames[i]) return fieldsOf(r, i);
  return nullptr;
}

std::string write(const Statistics& s) {
  std::string text = std::string(kMagic) + decimal(kFormat) + "\n";
  for (int l = 1; l <= kLayouts; ++l)
    for (int c = 1; c <= kCupCounts; ++c) {
      const Row& r = s.row[l][c];
      text += "row " + decimal(l) + " " + decimal(c);
      for (int i = 0; i < kFields; ++i) text += " " + decimal(*fieldsOf(r, i));
      text += "\n";
    }
  return matchrecord::seal(text);
}

std::optional<Statistics> read(const std::string& text, std::string& why) {
  const std::string_view all = text;
  const std::size_t firstEnd = all.find('\n');
  if (!all.starts_with(kMagic) || firstEnd == std::string_view::npos) {
    why = "damaged";
    return std::nullopt;
  }
  if (all.substr(kMagic.size(), firstEnd - kMagic.size()) != decimal(kFormat)) {
    why = "written by another version";
    return std::nullopt;
  }
  // Its check line, as the saved match has one: any change of a byte shows.
  if (matchrecord::seal(text) != text) {
    why = "damaged";
    return std::nullopt;
  }
  Statistics s;
  std::string_view body = all.substr(firstEnd + 1);
  body.remove_suffix(body.size() - body.rfind("check "));
  for (int l = 1; l <= kLayouts; ++l)
    for (int c = 1; c <= kCupCounts; ++c) {
      const std::size_t end = body.find('\n');
      std::string_view w[3 + kFields];
      int layout = 0, cups = 0;
      if (end == std::string_view::npos || !words(body.substr(0, end), w) || w[0] != "row" || !count(w[1], layout) ||
          !count(w[2], cups) || layout != l || cups != c) {
        why = "damaged";
        return std::nullopt;
      }
      for (int i = 0; i < kFields; ++i)
        if (!count(w[3 + i], *fieldsOf(s.row[l][c], i))) {
          why = "damaged";
          return std::nullopt;
        }
      body.remove_prefix(end + 1);
    }
  if (!body.empty()) {
    why = "damaged";
    return std::nullopt;
  }
  return s;
}

}  // namespace wc::statistics
