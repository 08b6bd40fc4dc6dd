#pragma once
// What a server process tells a monitor at /metrics, in the Prometheus text format: its rooms
// and clients, the messages it took and sent (in all, and per second over the last ten
// seconds), the time from a client's message to the answer it got (quantiles of the latest
// answers), and its shared store's errors, claims and losses. Counting is cheap; the text is
// made only when asked for.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wc::online {

struct StoreFigures {
  bool shared = false, up = false;
  std::uint64_t errors = 0, claimed = 0, lost = 0;
  std::size_t processes = 1;
};

class ServerMetrics {
 public:
  // `second`: whole seconds on any steady clock.
  void messageIn(std::int64_t second) { count(second, 0); }
  void messageOut(std::int64_t second) { count(second, 1); }
  void answered(double seconds);
  std::string text(std::int64_t second, std::size_t rooms, std::size_t clients, const StoreFigures& store) const;

 private:
  void count(std::int64_t second, int way);
  static constexpr int kWindow = 10;
  std::uint64_t total_[2] = {};
  // Messages in each of the last seconds, by the second they fell in.
  std::array<std::int64_t, kWindow + 1> secondOf_{};
  std::array<std::uint64_t, kWindow + 1> inSecond_[2]{};
  std::vector<double> latest_;  // the latest answers' times, a ring
  std::size_t next_ = 0;
  double sum_ = 0;
  std::uint64_t answers_ = 0;
};

}  // namespace wc::online
