/*
 * Gathers message counts and answer times as they happen and writes them out as Prometheus text
 * when asked. Counts go both into totals and into a ring of seconds, from which `text` takes the
 * recent rate; answer times go into a ring of the latest ones, from which it takes the quantiles.
 * The caller gives the current second, so no clock is read here, and counting and writing must use
 * the same one.
 */
#include "online/ServerMetrics.h"

#include <algorithm>
#include <cstdio>

namespace wc::online {

namespace {
constexpr std::size_t kLatest = 8192;

void number(std::string& out, const char* name, const char* labels, double v) {
  char buf[160];
  // A line is cut at the buffer's size, newline included, so names and labels must stay well below
  // 160 characters together.
  std::snprintf(buf, sizeof buf, "%s%s %.9g\n", name, labels, v);
  out += buf;
}
// Written once before the samples of a name, even when several labels follow.
void about(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}
}  // namespace

void ServerMetrics::count(std::int64_t second, int way) {
  ++total_[way];
  // One slot more than the window, for the running second beside the whole ones. With a window of
  // 10, second 23 falls in slot 1, where second 12 was; the stamp shows that, and both directions
  // are cleared before the new count.
  const std::size_t slot = static_cast<std::size_t>(second % (kWindow + 1));
  if (secondOf_[slot] != second) {
    secondOf_[slot] = second;
    inSecond_[0][slot] = inSecond_[1][slot] = 0;
  }
  ++inSecond_[way][slot];
}

void ServerMetrics::answered(double seconds) {
  if (latest_.size() < kLatest)
    latest_.push_back(seconds);
  else
    latest_[next_] = seconds;
  // While the list grows this keeps step with its length, so once it is full the next place to
  // overwrite is the oldest. The sum and the count below go on over all answers.
  next_ = (next_ + 1) % kLatest;
  sum_ += seconds;
  ++answers_;
}

std::string ServerMetrics::text(std::int64_t second, std::size_t rooms, std::size_t clients,
                                const StoreFigures& store) const {
  std::string out;
  about(out, "whosecup_rooms", "gauge", "Rooms this process plays.");
  number(out, "whosecup_rooms", "", static_cast<double>(rooms));
  about(out, "whosecup_clients", "gauge", "Clients connected to a room of this process.");
  number(out, "whosecup_clients", "", static_cast<double>(clients));
  about(out, "whosecup_messages_total", "counter", "Protocol messages taken from clients and sent to them.");
  number(out, "whosecup_messages_total", "{direction=\"in\"}", static_cast<double>(total_[0]));
  number(out, "whosecup_messages_total", "{direction=\"out\"}", static_cast<double>(total_[1]));
  // The last whole seconds, not the one still running.
  about(out, "whosecup_messages_per_second", "gauge", "Messages per second over the last ten whole seconds.");
  for (int way = 0; way < 2; ++way) {
    std::uint64_t n = 0;
    // Slots are judged by their stamp, since one not written for a while still holds an old
    // second. At second 23 with a window of 10, seconds 13 to 22 count.
    for (std::size_t i = 0; i < secondOf_.size(); ++i)
      if (secondOf_[i] < second && secondOf_[i] >= second - kWindow) n += inSecond_[way][i];
    number(out, "whosecup_messages_per_second", way == 0 ? "{direction=\"in\"}" : "{direction=\"out\"}",
           static_cast<double>(n) / kWindow);
  }
  about(out, "whosecup_answer_seconds", "summary",
        "From a client's message to the first message sent back to it, over the latest answers.");
  // A copy is sorted, because the ring's own order says which answer is the oldest.
  std::vector<double> sorted = latest_;
  std::sort(sorted.begin(), sorted.end());
  for (const auto& [q, label] : {std::pair{0.5, "{quantile=\"0.5\"}"}, std::pair{0.9, "{quantile=\"0.9\"}"},
                                 std::pair{0.99, "{quantile=\"0.99\"}"}}) {
    // The rank is rounded down: of 10 answers, 0.5 takes the sixth smallest and both 0.9 and 0.99
    // the largest. With no answers yet it reads 0.
    const double v =
        sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
    number(out, "whosecup_answer_seconds", label, v);
  }
  number(out, "whosecup_answer_seconds_sum", "", sum_);
  number(out, "whosecup_answer_seconds_count", "", static_cast<double>(answers_));
  // Without a shared store these names are left out altogether rather than shown as 0, which would
  // read as Redis being down.
  if (store.shared) {
    about(out, "whosecup_redis_up", "gauge", "Whether Redis answers this process now.");
    number(out, "whosecup_redis_up", "", store.up ? 1 : 0);
    about(out, "whosecup_redis_errors_total", "counter", "Redis calls that failed or timed out, and failed connects.");
    number(out, "whosecup_redis_errors_total", "", static_cast<double>(store.errors));
    about(out, "whosecup_cluster_processes", "gauge", "Live processes sharing the rooms, this one included.");
    number(out, "whosecup_cluster_processes", "", static_cast<double>(store.processes));
    about(out, "whosecup_rooms_claimed_total", "counter", "Rooms taken on from processes that went.");
    number(out, "whosecup_rooms_claimed_total", "", static_cast<double>(store.claimed));
    about(out, "whosecup_rooms_lost_total", "counter", "Rooms another process holds now, let go.");
    number(out, "whosecup_rooms_lost_total", "", static_cast<double>(store.lost));
  }
  return out;
}

}  // namespace wc::online
