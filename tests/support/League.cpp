/*
 * Plays computer matches directly on the turn machine and turns the results into counts, text and
 * ratings. run() expands the pairings into jobs, worker threads take them through an atomic
 * counter, and play() works each one out on its own Match and its own seeded draws. Only the
 * adding up is shared, under one mutex, so the order in which jobs finish does not affect the
 * sums. line(), seatSplit() and elo() then work from finished tallies.
 */
#include "support/League.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "core/MatchRules.h"
#include "core/Seats.h"
#include "core/TurnMachine.h"

namespace wc::league {

namespace {

// The same generator and range as the headless backend's unscripted draws.
struct SeededDraws final : Draws {
  explicit SeededDraws(unsigned seed) : gen(seed) {}
  int draw() override { return std::uniform_int_distribution<int>(0, 99)(gen); }
  std::mt19937 gen;
};

constexpr Color32 kColours[kSeats + 1] = {
    {}, {96, 96, 96, 255}, {127, 51, 0, 255}, {0, 127, 14, 255}, {0, 74, 127, 255}};

// The seats of a pairing's `a` in turn, and the setup of match i with a at that seat.
std::vector<int> seatsOfA(const Pairing& p) {
  return p.layout == MatchLayout::TwoPlayers ? std::vector<int>{1, 3} : std::vector<int>{1, 2, 3, 4};
}

Setup setupOf(const Pairing& p, int seatOfA, int i) {
  Setup s;
  s.cups = p.cups;
  s.layout = p.layout;
  for (int k = 1; k <= kSeats; ++k) s.level[k] = p.b;
  if (p.layout == MatchLayout::TwoPlayers) {
    // Player 1 plays seats 1 and 2, player 2 seats 3 and 4.
    const int first = seatOfA <= 2 ? 1 : 3;
    // Both seats of the side get the level: with a at seat 3, seats 3 and 4 play at a, and seats 1
    // and 2 keep b.
    s.level[first] = s.level[first + 1] = p.a;
  } else {
    s.level[seatOfA] = p.a;
  }
  // Match i has the same seed for every seat of a and every pairing, so they are compared on the
  // same seeds.
  s.seed = static_cast<unsigned>(i + 1);
  return s;
}

}  // namespace

MatchOptions optionsFor(const Setup& s) {
  MatchOptions o;
  o.cups = s.cups;
  o.layout = s.layout;
  for (int k = 1; k <= kSeats; ++k) o.seatLevel[k] = s.level[k];
  for (int p = 1; p <= kSeats; ++p) {
    // The mind of each player is the level of the first seat it plays.
    int seat = 0;
    // Counting down leaves the lowest matching seat in `seat`. A player number without a seat
    // leaves 0, and its mind becomes 0.
    for (int k = kSeats; k >= 1; --k)
      if (seats::playerNumber(k, s.layout) == p) seat = k;
    o.mind[p] = seat ? s.level[seat] : 0;
    o.colour[p] = kColours[p];
    o.colourIndex[p] = p;
  }
  return o;
}

Result play(const Setup& s) {
  const MatchOptions o = optionsFor(s);
  Match m;
  SeededDraws draws(s.seed);
  rules::setOutBoard(m, o);
  Result out;
  auto note = [&out](const turn::Events& events) {
    for (const turn::Event& e : events)
      if (e.kind == turn::Event::Kind::Moved) ++out.moves;
  };
  note(turn::begin(m, o, 0, draws));
  while (!m.won && !m.noWinner) {
    // Checked between calls of advance(), so the final count may pass the budget by what the last
    // call added.
    if (out.moves >= kMoveBudget) {
      out.unfinished = true;
      break;
    }
    const std::optional<std::int64_t> due = turn::nextDue(m);
    // A match with nothing due cannot go on. It ends with winner 0 and unfinished false, which
    // run() counts as no winner.
    if (!due) break;
    // Without the rule no position counts: one call never starts 50 turns.
    if (!s.repeatRule) m.seenPositions.clear();
    // The due time is handed over as the present, so the waits of the match cost no real time.
    note(turn::advance(m, o, *due, draws));
  }
  // When a match is won, seatToMove still names the seat that won it.
  if (m.won) out.winner = m.seatToMove;
  out.why = m.noWinnerReason;
  return out;
}

int Tally::wins() const {
  int n = 0;
  for (int k = 1; k <= kSeats; ++k) n += won[k];
  return n;
}

int Tally::matches() const {
  int n = 0;
  for (int k = 1; k <= kSeats; ++k) n += played[k];
  return n;
}

std::vector<Tally> run(const std::vector<Pairing>& pairings, int perSeat, int threads) {
  struct Job {
    std::size_t pairing;
    int seat, i;
  };
  std::vector<Job> jobs;
  for (std::size_t p = 0; p < pairings.size(); ++p)
    for (int seat : seatsOfA(pairings[p]))
      for (int i = 0; i < perSeat; ++i) jobs.push_back({p, seat, i});
  // The longest matches first, so that no worker is left with one at the end: Expert seats
  // think longest, six cups take longest.
  auto weight = [&](const Job& j) {
    const Pairing& p = pairings[j.pairing];
    // An Expert b weighs more than an Expert a because b fills three seats in the four-player
    // layout. Expert against Expert with six cups gives 1 + 3 + 2 = 6, while an Expert a alone
    // gives 1.
    return (p.a == kExpert) + (p.b == kExpert) * 3 + (p.cups == CupCount::Six) * 2;
  };
  std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& x, const Job& y) { return weight(x) > weight(y); });

  std::vector<Tally> tallies(pairings.size());
  for (std::size_t p = 0; p < pairings.size(); ++p) tallies[p].pairing = pairings[p];
  std::mutex lock;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add gives each index to exactly one worker; a worker stops at its first index past the
    // end.
    for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
      const Job& job = jobs[j];
      const Pairing& p = pairings[job.pairing];
      Setup s = setupOf(p, job.seat, job.i);
      const Result r = play(s);
      bool hadWinner = false;
      if (r.why == NoWinnerReason::RepeatedPosition) {
        // The same setup and seed are played again with the rule off, only to learn whether
        // somebody would have won. The result counted below remains that of the first match.
        s.repeatRule = false;
        hadWinner = play(s).winner != 0;
      }
      // Taken after the playing is done, so workers wait for each other only while adding up.
      std::lock_guard<std::mutex> hold(lock);
      Tally& t = tallies[job.pairing];
      ++t.played[job.seat];
      // Players are compared, not seats, because in two teams a win by either seat of the side
      // belongs to a.
      const bool aWon =
          r.winner != 0 && seats::playerNumber(r.winner, p.layout) == seats::playerNumber(job.seat, p.layout);
      if (aWon)
        ++t.won[job.seat];
      else if (r.winner != 0)
        ++t.lost, ++t.beaten[job.seat];
      else if (r.unfinished)
        ++t.unfinished;
      else
        ++t.noWinner;
      if (r.why == NoWinnerReason::RepeatedPosition) {
        ++t.repeated;
        t.repeatedHadWinner += hadWinner;
      }
    }
  };
  // hardware_concurrency() may return 0 when the number is unknown, and one worker is still needed
  // then.
  const int n = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (int i = 0; i < n; ++i) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return tallies;
}

const char* levelName(int level) {
  static constexpr const char* kNames[] = {"Human", "Easy", "Normal", "Hard", "Expert"};
  // A level outside 0 to 4 gives "?" and does not read past the table.
  return level >= 0 && level <= kExpert ? kNames[level] : "?";
}

std::string line(const Tally& t) {
  const Pairing& p = t.pairing;
  const int n = t.matches(), w = t.wins();
  // Wilson's interval for the share of wins.
  const double z = 1.96, share = n ? double(w) / n : 0;
  // For 50 wins in 100 the centre is 0.5 and the half width about 0.096, printed as 40 to 60. With
  // no matches these values are not usable, and the printing below puts 0 for both ends.
  const double centre = (share + z * z / (2.0 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(share * (1 - share) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
  char buf[512];
  std::string seatsPart;
  for (int k = 1; k <= kSeats; ++k) {
    if (t.played[k] == 0) continue;
    if (!seatsPart.empty()) seatsPart += ", ";
    std::snprintf(buf, sizeof buf, "seat %d: %d of %d", k, t.won[k], t.played[k]);
    seatsPart += buf;
  }
  const std::string rivals = p.layout == MatchLayout::FourPlayers ? std::string("3 ") + levelName(p.b) : levelName(p.b);
  std::snprintf(buf, sizeof buf, "league: %s v %s, cups %d: %s wins %d of %d (%s), 95 %% %ld\u2013%ld", levelName(p.a),
                rivals.c_str(), cupsPerSeat(p.cups), levelName(p.a), w, n, seatsPart.c_str(),
                n ? std::lround(n * std::max(0.0, centre - half)) : 0L,
                n ? std::lround(n * std::min(1.0, centre + half)) : 0L);
  return buf;
}

// Adds up both halves of a self-pairing. With 6 won and 4 beaten from seat 1, and 5 won and 5
// beaten from seat 3, seat 1 has 6 + 5 = 11 wins and seat 3 has 5 + 4 = 9, so seat 1 took 55 % of
// the won matches.
std::string seatSplit(const Tally& t) {
  const Pairing& p = t.pairing;
  if (p.a != p.b || p.layout != MatchLayout::TwoPlayers) return {};
  // With a at seat 1 its wins are seat 1's and its losses seat 3's; and the other way round.
  const int one = t.won[1] + t.beaten[3], three = t.won[3] + t.beaten[1];
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "league: %s v %s, cups %d: seat 1 wins %d, seat 3 wins %d of %d (seat 1 %.1f %% of the won)",
                levelName(p.a), levelName(p.b), cupsPerSeat(p.cups), one, three, t.matches(),
                one + three ? 100.0 * one / (one + three) : 0.0);
  return buf;
}

std::vector<double> elo(const std::vector<Tally>& tallies) {
  // Bradley and Terry's strengths by minorization-maximization, a draw counting half a win each.
  double wins[kExpert + 1][kExpert + 1] = {};
  for (const Tally& t : tallies) {
    const Pairing& p = t.pairing;
    if (p.layout != MatchLayout::TwoPlayers || p.a == p.b) continue;
    const double draws = t.noWinner + t.unfinished;
    // Each pairing fills both directions, so a pairing and its reverse add up in the same two
    // cells. Unfinished matches count as draws.
    wins[p.a][p.b] += t.wins() + draws / 2;
    wins[p.b][p.a] += t.lost + draws / 2;
  }
  double strength[kExpert + 1] = {0, 1, 1, 1, 1};
  for (int round = 0; round < 2000; ++round) {
    // The new strengths are collected apart, so every level in a round is computed from the
    // strengths of the round before.
    double next[kExpert + 1] = {};
    for (int i = 1; i <= kExpert; ++i) {
      double won = 0, games = 0;
      for (int j = 1; j <= kExpert; ++j) {
        if (i == j) continue;
        const double n = wins[i][j] + wins[j][i];
        won += wins[i][j];
        // A level's new strength is its wins divided by this sum over its rivals, so beating
        // strong rivals raises it more.
        if (n > 0) games += n / (strength[i] + strength[j]);
      }
      next[i] = games > 0 && won > 0 ? won / games : strength[i] * 1e-3;
    }
    // Only ratios between strengths matter; dividing by level 1 holds it at 1 and stops the scale
    // from drifting.
    for (int i = 1; i <= kExpert; ++i) strength[i] = next[i] / next[1];
  }
  std::vector<double> out(kExpert + 1, 0.0);
  // Ten times the strength of level 1 is 400 points, and level 1 itself gets log10(1), which is 0.
  for (int i = 1; i <= kExpert; ++i) out[i] = 400 * std::log10(strength[i] / strength[1]);
  return out;
}

}  // namespace wc::league
