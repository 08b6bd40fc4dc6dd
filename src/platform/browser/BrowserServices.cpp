#include "BrowserServices.h"

#include <emscripten.h>

#include <cstdio>

#include "PageBridge.h"

namespace wc::browser {

PageClock::PageClock(double speed) : startMillis_(emscripten_get_now()), speed_(speed > 0 ? speed : 1) {}

std::int64_t PageClock::nowMicros() const {
  return static_cast<std::int64_t>((emscripten_get_now() - startMillis_) * 1000.0 * speed_);
}

int SeededRandom::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
}

std::optional<int> LocalStoragePrefs::get(const std::string& key) {
  int value = 0;
  if (wc_store_get(key.c_str(), &value)) return value;
  return std::nullopt;
}

void LocalStoragePrefs::set(const std::string& key, int value) { wc_store_set(key.c_str(), value); }

std::optional<std::string> LocalStorageSaves::load() {
  const int size = wc_save_size(kMaxBytes);
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!wc_save_read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

bool LocalStorageSaves::save(const std::string& bytes) {
  if (bytes.size() > static_cast<std::size_t>(kMaxBytes) ||
      !wc_save_write(bytes.data(), static_cast<int>(bytes.size()))) {
    std::fprintf(stderr, "whosecup: the match could not be saved in this browser's storage\n");
    return false;
  }
  return true;
}

void LocalStorageSaves::clear() { wc_save_clear(); }

void HouseAds::showBanner() { wc_ads_banner(); }
void HouseAds::showInterstitial() { wc_ads_interstitial(); }
void HouseAds::setConsent(const std::string& kind, bool granted, std::int64_t millis) {
  wc_ads_consent(kind.c_str(), granted ? 1 : 0, static_cast<double>(millis));
}

void PageSystem::openURL(const std::string& url) { wc_system_open(url.c_str()); }

void PageSystem::quit() {
  if (onQuit_) onQuit_();
  wc_system_quit();
}

// -1 keeps the screen on (Screen Wake Lock where the browser has it); anything else lets
// the device sleep by its own rules again.
void PageSystem::setSleepTimeout(int seconds) { wc_system_wake_lock(seconds == -1 ? 1 : 0); }

double PageSystem::utcMillis() { return wc_system_utc_millis(); }

}  // namespace wc::browser
