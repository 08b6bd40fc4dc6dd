#pragma once
// How often a full-screen advert may show: at most once in each span of `gap`, measured
// on the engine clock from the last one shown, as advertising kits cap them. Requests in
// between are refused (the caller still counts them as requests).
#include <cstdint>
#include <optional>

namespace wc {

class AdvertCap {
 public:
  // The build's setting (WC_INTERSTITIAL_GAP_SECONDS, 180 unless configured).
  static std::int64_t defaultGapMicros();

  explicit AdvertCap(std::int64_t gapMicros = defaultGapMicros()) : gap_(gapMicros) {}
  // Whether an advert asked for at `nowMicros` may show; if it may, it counts as shown.
  bool allow(std::int64_t nowMicros);
  // As at program start: the next request shows.
  void forget() { lastShown_.reset(); }
  std::int64_t gapMicros() const { return gap_; }

 private:
  std::int64_t gap_;
  std::optional<std::int64_t> lastShown_;
};

}  // namespace wc
