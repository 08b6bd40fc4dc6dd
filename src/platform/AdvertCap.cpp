/*
 * Grants the first advert request and later ones once the full gap has passed; a refusal does not
 * restart the gap.
 */
#include "AdvertCap.h"

#ifndef WC_INTERSTITIAL_GAP_SECONDS
#define WC_INTERSTITIAL_GAP_SECONDS 180
#endif

namespace wc {

// Widened to 64 bits before multiplying, as a gap above 2147 seconds would overflow a 32-bit int.
std::int64_t AdvertCap::defaultGapMicros() { return std::int64_t{WC_INTERSTITIAL_GAP_SECONDS} * 1000000; }

bool AdvertCap::allow(std::int64_t now) {
  if (lastShown_ && now - *lastShown_ < gap_) return false;
  lastShown_ = now;
  return true;
}

}  // namespace wc
