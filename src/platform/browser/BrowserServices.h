#pragma once
// The services of the engine in a browser page: the page's monotonic clock, a seeded
// generator, localStorage, a house-ad stand-in for the advertising SDK, and the window
// for links, the wake lock and leaving the game; the program's sounds through Web Audio and
// vibration through the page.
#include <array>
#include <cstdint>
#include <string>

#include "../AdvertCap.h"
#include "../SceneSleep.h"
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

// A generator seeded once per page load (from the page's ?seed= or from crypto): SplitMix64,
// a few lines where the library's Mersenne Twister and its distribution would be some
// hundred bytes more for the page to load. Over the game's ranges (up to 100) its bias is
// under one part in 10^17.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : state_(seed) {}
  int range(int lo, int hi) override;

 private:
  std::uint64_t state_;
};

// Integers in the origin's localStorage under "whosecup.<key>".
class LocalStoragePrefs : public PrefStore {
 public:
  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
};

// The saved match in the origin's localStorage under "whosecup-match" (the statistics under
// "whosecup-statistics"), one character per byte; anything that is not such a text reads as
// absent.
class LocalStorageSaves : public SaveStore {
 public:
  static constexpr int kMaxBytes = 64 * 1024;
  enum Which { kMatch = 0, kStatistics = 1 };
  explicit LocalStorageSaves(Which which = kMatch) : which_(which) {}
  std::optional<std::string> load() override;
  bool save(const std::string& bytes) override;
  void clear() override;

 private:
  Which which_;
};

// The game's own adverts: a strip at the bottom for the screen that asked for it, and a
// full-screen panel that the player closes, shown at most once in the frequency cap's span
// (the page counts every request all the same).
class HouseAds : public AdSdk {
 public:
  void showBanner() override;
  void showInterstitial() override;
  void setConsent(const std::string& kind, bool granted, std::int64_t millis) override;

 private:
  AdvertCap cap_;
};

// Links open in a new tab. A page cannot close a tab it did not open, so quitting shows a
// closing screen whose button starts the program again; `onQuit` stops the frame loop.
// The engine's quit hooks run first. The screen stays awake while the scene that asked for
// it is shown.
class PageSystem : public System {
 public:
  explicit PageSystem(void (*onQuit)()) : onQuit_(onQuit) {}
  void openURL(const std::string& url) override;
  void quit() override;
  void setSleepTimeout(int seconds) override { sleep_.set(seconds); }
  double utcMillis() override;
  bool prefersReducedMotion() override;
  // While on, a history entry of the page's own catches the browser's Back.
  void catchBack(bool on) override;
  // The page starts again with its other program, the one that plays online.
  bool openOnlinePlay() override;
  // Into the page's polite live region, outside the canvas.
  void announce(const std::string& text) override;
  // navigator.languages.
  std::vector<std::string> languages() override;
  // The page's lang, and its own texts (the banner, the advert, the closing screen, the
  // update prompt) in the game's language.
  void setLanguage(const char* tag) override;
  // The page fetches each language's pack apart, for a player who reads it.
  bool languageTexts(const char* tag, std::string& pack) override;
  // After a frame: takes or releases the page's wake lock as the scene on screen wants.
  void applySleep();

 private:
  void (*onQuit_)();
  SceneSleep sleep_;
  bool awake_ = false;
};

// The effects are synthesised by the program and handed to the page, which plays them
// through Web Audio once a touch has started it (browsers allow sound only after one) and
// suspends its audio after a second of silence.
class PageSound : public SoundOutput {
 public:
  void play(int index) override;

 private:
  std::array<bool, kSoundNames.size()> handed_{};
};

class PageVibrator : public Vibrator {
 public:
  void pulse(int millis) override;
};

// The match server's WebSocket: the browser's own, opened by the page; what arrives waits
// there until a frame takes it. The server is the page's own host.
class PageLink : public NetLink {
 public:
  void open(const std::string& url) override;
  void send(const std::string& text) override;
  void close() override;
  std::vector<Arrival> take() override;
  std::string serverUrl() override;
  std::string shareUrl(const std::string& code) override;
};

}  // namespace wc::browser
