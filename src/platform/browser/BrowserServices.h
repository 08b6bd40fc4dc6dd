#pragma once
// The services of the engine in a browser page: the page's monotonic clock, a seeded
// generator, localStorage, a house-ad stand-in for the advertising SDK, and the window
// for links, the wake lock and leaving the game.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "../Services.h"

namespace wc::browser {

// performance.now(), from the moment the program started, times `speed` (1 but in tests).
class PageClock : public Clock {
 public:
  explicit PageClock(double speed);
  std::int64_t nowMicros() const override;
  double speed() const { return speed_; }

 private:
  double startMillis_;
  double speed_;
};

// A generator seeded once per page load (from the page's ?seed= or from crypto).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : gen_(seed) {}
  int range(int lo, int hi) override;

 private:
  std::mt19937 gen_;
};

// Integers in the origin's localStorage under "whosecup.<key>".
class LocalStoragePrefs : public PrefStore {
 public:
  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
};

// The saved match in the origin's localStorage under "whosecup-match", one character per
// byte; anything that is not such a text reads as absent.
class LocalStorageSaves : public SaveStore {
 public:
  static constexpr int kMaxBytes = 64 * 1024;
  std::optional<std::string> load() override;
  bool save(const std::string& bytes) override;
  void clear() override;
};

// The game's own adverts: a strip at the bottom for the screen that asked for it, and a
// full-screen panel that the player closes.
class HouseAds : public AdSdk {
 public:
  void showBanner() override;
  void showInterstitial() override;
  void setConsent(const std::string& kind, bool granted, std::int64_t millis) override;
};

// Links open in a new tab. A page cannot close a tab it did not open, so quitting shows a
// closing screen whose button starts the program again; `onQuit` stops the frame loop.
class PageSystem : public System {
 public:
  explicit PageSystem(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
  void openURL(const std::string& url) override;
  void quit() override;
  void setSleepTimeout(int seconds) override;
  double utcMillis() override;

 private:
  std::function<void()> onQuit_;
};

}  // namespace wc::browser
