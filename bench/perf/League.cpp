/*
 * Builds the list of level pairings, has league::run play them, and turns the tallies into a
 * printed report and an exit status. Every sum and rating comes from that one vector of tallies.
 */
#include "League.h"

#include <cstdio>
#include <string>
#include <vector>

#include "support/League.h"

namespace wc::perf {

int league(int perSeat, int threads) {
  std::vector<league::Pairing> pairings;
  // Stopping b at a takes each pair once, higher level first: a = 3 gives 3-1, 3-2 and 3-3.
  for (CupCount cups : {CupCount::Three, CupCount::Six})
    for (int a = 1; a <= kExpert; ++a)
      for (int b = 1; b <= a; ++b) pairings.push_back({a, b, cups, MatchLayout::TwoPlayers});
  // One seat of a meets three of b, so 1-2 and 2-1 are different tables and both are listed.
  for (CupCount cups : {CupCount::Three, CupCount::Six})
    for (int a = 1; a <= kExpert; ++a)
      for (int b = 1; b <= kExpert; ++b)
        if (a != b) pairings.push_back({a, b, cups, MatchLayout::FourPlayers});
  const std::vector<league::Tally> tallies = league::run(pairings, perSeat, threads);
  int repeated = 0, hadWinner = 0, unfinished = 0;
  for (const league::Tally& t : tallies) {
    std::printf("%s\n", league::line(t).c_str());
    repeated += t.repeated;
    hadWinner += t.repeatedHadWinner;
    unfinished += t.unfinished;
  }
  // An empty split means nothing to print for that pairing.
  for (const league::Tally& t : tallies)
    if (const std::string split = league::seatSplit(t); !split.empty()) std::printf("%s\n", split.c_str());
  int repeatedWithout = 0, hadWinnerWithout = 0;
  // A subset of the totals above, leaving out pairings with an Expert on either side.
  for (const league::Tally& t : tallies)
    if (t.pairing.a != kExpert && t.pairing.b != kExpert) {
      repeatedWithout += t.repeated;
      hadWinnerWithout += t.repeatedHadWinner;
    }
  std::printf(
      "league: the same position coming back ended %d matches, %d of which end with a winner without that rule "
      "(without an Expert: %d, %d)\n",
      repeated, hadWinner, repeatedWithout, hadWinnerWithout);
  const std::vector<double> elo = league::elo(tallies);
  std::printf("league: Elo");
  // The ratings are indexed by level itself, so entry 0 is skipped.
  for (int level = 1; level <= kExpert; ++level)
    std::printf("%s %s %.0f", level == 1 ? "" : ",", league::levelName(level), elo[static_cast<std::size_t>(level)]);
  std::printf("\nunfinished %d\n", unfinished);
  return unfinished > 0 ? 1 : 0;
}

}  // namespace wc::perf
