// The statistics kept from match to match: what a finished match counts for, the text they
// are kept as, and the store that starts again from nothing when that text is damaged.
#include <gtest/gtest.h>

#include <string>

#include "core/MatchRecord.h"
#include "core/MatchStatistics.h"
#include "core/SavedStatistics.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

// Checks how a finished match is tallied under its layout and cup count, how the tally is written
// and read as text, and how the store starts again when that text is damaged. optionsWith() and
// ended() build just the parts of the options and the match that the counting is tested on. The
// first two tests work on values alone; the last goes through the bytes held by the headless
// driver, which is booted before the store is used.
MatchOptions optionsWith(MatchLayout layout, CupCount cups, std::initializer_list<int> minds) {
  MatchOptions o;
  o.layout = layout;
  o.cups = cups;
  int p = 1;
  // Players count from 1, so {0, 2} sets mind[1] to 0 and mind[2] to 2. Minds that are not listed
  // keep their default.
  for (int m : minds) o.mind[p++] = m;
  return o;
}

// won and noWinner are set as opposites, so the match has ended either way. For a win, the seat to
// move is the seat that won.
Match ended(bool won, int seat) {
  Match m;
  m.won = won;
  m.noWinner = !won;
  m.seatToMove = seat;
  return m;
}

TEST(Statistics, AFinishedMatchCountsOnceByHowItEnded) {
  struct Case {
    const char* what;
    MatchOptions options;
    Match match;
    const char* field;
  };
  // The layout tells which player holds the winning seat, and that player's mind picks the field.
  // With two players and minds {0, 1}, seat 3 is player 2's, so the win counts as "easy"; in the
  // team layout seat 4 is player 2's too, and mind 2 gives "normal". Without a winner the minds
  // play no part.
  const Case cases[] = {
      {"a person wins", optionsWith(MatchLayout::TwoPlayers, CupCount::Three, {0, 0}), ended(true, 3), "people"},
      {"an Easy computer wins", optionsWith(MatchLayout::TwoPlayers, CupCount::Three, {0, 1}), ended(true, 3), "easy"},
      {"a Hard computer wins, six cups", optionsWith(MatchLayout::TwoPlayers, CupCount::Six, {3, 0}), ended(true, 1),
       "hard"},
      {"a team of Normal computers wins", optionsWith(MatchLayout::TwoTeams, CupCount::Three, {0, 2}), ended(true, 4),
       "normal"},
      {"an Expert computer wins", optionsWith(MatchLayout::FourPlayers, CupCount::Six, {0, 0, 4, 0}), ended(true, 3),
       "expert"},
      {"nobody wins", optionsWith(MatchLayout::FourPlayers, CupCount::Three, {1, 1, 1, 1}), ended(false, 2),
       "nowinner"},
  };
  for (const Case& c : cases) {
    statistics::Statistics s;
    statistics::count(s, c.options, c.match);
    const statistics::Row& row = *statistics::rowOf(s, c.options.layout, c.options.cups);
    EXPECT_EQ(row.finished, 1) << c.what;
    for (const char* name : statistics::kFieldNames) {
      const std::string n = name;
      if (n != "finished") {
        EXPECT_EQ(*statistics::field(row, n), n == c.field ? 1 : 0) << c.what << ": " << n;
      }
    }
    // No other row moved.
    int total = 0;
    // Layouts and cup counts are numbered from 1, so the sum leaves out index 0.
    for (int l = 1; l <= statistics::kLayouts; ++l)
      for (int k = 1; k <= statistics::kCupCounts; ++k) total += s.row[l][k].finished;
    EXPECT_EQ(total, 1) << c.what;
  }
  // A match that has not ended, and options out of range, count nowhere.
  statistics::Statistics s;
  statistics::count(s, optionsWith(MatchLayout::TwoPlayers, CupCount::Three, {0, 0}), Match{});
  statistics::count(s, optionsWith(static_cast<MatchLayout>(4), CupCount::Three, {0, 0}), ended(true, 1));
  EXPECT_EQ(s, statistics::Statistics{});
}

TEST(Statistics, TheTextReadsBackAndAnyDamageIsRefused) {
  statistics::Statistics s;
  // The outcomes add up to the matches finished: 2 + 1 + 1 + 1 = 5. Element 0 of the inner array
  // is not written, so the text shows only the four levels, 1 1 0 0.
  s.row[1][1] = {5, 2, {0, 1, 1, 0, 0}, 1};
  s.row[3][2] = {1, 0, {0, 0, 0, 0, 1}, 0};
  const std::string text = statistics::write(s);
  EXPECT_EQ(text.substr(0, text.find("check ")),
            "whosecup statistics 1\nrow 1 1 5 2 1 1 0 0 1\nrow 1 2 0 0 0 0 0 0 0\nrow 2 1 0 0 0 0 0 0 0\n"
            "row 2 2 0 0 0 0 0 0 0\nrow 3 1 0 0 0 0 0 0 0\nrow 3 2 1 0 0 0 0 1 0\n");
  std::string why;
  const auto back = statistics::read(text, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, s);
  // Every shorter piece is refused, the empty one included. Flipping the lowest bit can turn a 5
  // into a 4, which still reads as a number, so the form of the text alone cannot reveal the
  // damage.
  for (std::size_t n = 0; n < text.size(); ++n) {
    EXPECT_FALSE(statistics::read(text.substr(0, n), why)) << "cut to " << n;
    std::string changed = text;
    changed[n] = static_cast<char>(changed[n] ^ 0x01);
    EXPECT_FALSE(statistics::read(changed, why)) << "byte " << n << " changed";
  }
  // Sealed, so that only the content is wrong: each is still refused.
  for (const char* body :
       {"whosecup statistics 2\n", "whosecup statistics 1\n", "whosecup statistics 1\nrow 1 1 1 0 0 0 0 0 0\n",
        "whosecup statistics 1\nrow 1 1 -1 0 0 0 0 0 0\nrow 1 2 0 0 0 0 0 0 0\nrow 2 1 0 0 0 0 0 0 0\n"
        "row 2 2 0 0 0 0 0 0 0\nrow 3 1 0 0 0 0 0 0 0\nrow 3 2 0 0 0 0 0 0 0\n",
        "whosecup statistics 1\nrow 1 2 0 0 0 0 0 0 0\nrow 1 1 0 0 0 0 0 0 0\nrow 2 1 0 0 0 0 0 0 0\n"
        "row 2 2 0 0 0 0 0 0 0\nrow 3 1 0 0 0 0 0 0 0\nrow 3 2 0 0 0 0 0 0 0\n"})
    EXPECT_FALSE(statistics::read(matchrecord::seal(body), why)) << body;
}

TEST(SavedStatistics, CountedInTheStoreAndADamagedTextStartsAgainWithOneLine) {
  headless::Driver d;
  d.boot("Nothing");
  const MatchOptions o = optionsWith(MatchLayout::TwoPlayers, CupCount::Three, {0, 0});
  savedstatistics::count(o, ended(true, 1));
  savedstatistics::count(o, ended(false, 1));
  EXPECT_EQ(savedstatistics::load().row[1][1].finished, 2);
  EXPECT_EQ(savedstatistics::load().row[1][1].noWinner, 1);

  // Swaps nine characters for nine, so the line keeps its form and only the count changes from 2
  // to 3. The search relies on the two matches counted above.
  d.statistics.bytes->replace(d.statistics.bytes->find("row 1 1 2"), 9, "row 1 1 3");
  ::testing::internal::CaptureStderr();
  // This load finds the damage, writes the line and drops the bytes, so the capture has to begin
  // before it.
  EXPECT_EQ(savedstatistics::load(), statistics::Statistics{});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "whosecup: the statistics were unreadable and start again from nothing (damaged)\n");
  EXPECT_FALSE(d.statistics.bytes);
  // Counted on top of an empty table, so the result is 1 and nothing of the damaged counts
  // returns.
  savedstatistics::count(o, ended(true, 3));
  EXPECT_EQ(savedstatistics::load().row[1][1].finished, 1);

  savedstatistics::reset();
  // A reset removes the stored bytes; it does not store a table of zeros.
  EXPECT_FALSE(d.statistics.bytes);
  EXPECT_EQ(savedstatistics::load(), statistics::Statistics{});
}

}  // namespace
}  // namespace wc
