#pragma once
// The headless backend: a virtual clock, scripted random draws, in-memory stores, and
// recorded calls to the advertising SDK and the system, sounds and vibrations. Tests drive
// the same frame loop as the window does, so a whole match runs in milliseconds with exact
// timings.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../AdvertCap.h"
#include "../Engine.h"
#include "../MemoryStores.h"
#include "../Services.h"

namespace wc::headless {

class VirtualClock : public Clock {
 public:
  std::int64_t nowMicros() const override { return now; }
  std::int64_t now = 0;
};

// Draws come from a queue when one is scripted; otherwise, if `strict`, an empty queue is
// an error that the test reports, and if not, a seeded generator answers.
class ScriptedRandom : public RandomSource {
 public:
  int range(int lo, int hi) override;
  std::deque<int> queue;
  bool strict = true;
  bool exhausted = false;  // a draw was asked of an empty queue while strict
  std::uint64_t drawn = 0;
  std::mt19937 gen{12345};
};

class RecordingAds : public AdSdk {
 public:
  struct Consent {
    std::string kind;
    bool granted;
    std::int64_t millis;
  };
  void showBanner() override { ++banners; }
  // Every request counts; `interstitialsShown` only those the frequency cap lets through.
  void showInterstitial() override;
  void setConsent(const std::string& kind, bool granted, std::int64_t millis) override {
    consents.push_back({kind, granted, millis});
  }
  int banners = 0;
  int interstitials = 0;
  int interstitialsShown = 0;
  AdvertCap cap;
  std::vector<Consent> consents;
};

class RecordingSystem : public System {
 public:
  void openURL(const std::string& url) override { links.push_back(url); }
  // As on the desktop, the quit hooks run as the program ends.
  void quit() override;
  void setSleepTimeout(int s) override { sleepTimeout = s; }
  double utcMillis() override { return utc; }
  bool prefersReducedMotion() override { return reducedMotion; }
  void announce(const std::string& text) override { said.push_back(text); }
  std::vector<std::string> languages() override { return userLanguages; }
  std::vector<std::string> links;
  std::vector<std::string> said;           // every text announced to a screen reader, in order
  std::vector<std::string> userLanguages;  // none, so tests speak English unless they say
  bool reducedMotion = false;
  bool quitRequested = false;
  int sleepTimeout = 0;
  double utc = 1.7e12;
};

// Every effect played, by name, in order and counted.
class RecordingSound : public SoundOutput {
 public:
  void play(int index) override;
  int count(const std::string& name) const;
  std::vector<std::string> played;
  std::map<std::string, int> counts;
};

class RecordingVibrator : public Vibrator {
 public:
  void pulse(int millis) override { pulses.push_back(millis); }
  std::vector<int> pulses;
};

// Owns one set of headless services and runs the engine's frames on virtual time. Its
// screen is portrait unless a test turns it (Engine::setWindowShape), and portrait again
// once the driver goes.
class Driver {
 public:
  Driver();
  ~Driver();
  // Installs these services in the engine and starts `firstScene` (its objects start on
  // the first frame, which runs at once).
  void boot(const std::string& firstScene);
  // Advances the virtual clock by `seconds`, running a frame at least every 1/60 s and
  // exactly at the end of every wait that falls due.
  void advance(double seconds);
  // Runs one frame at the current time (after queuing input, say), then lets objects
  // created in it start at that same time.
  void frame();
  void settle();
  // The program ends and starts again as a new process would, on the same store: the
  // engine's process reset (scene, sequences, the game's reset hooks), the advert cap's
  // memory, then `firstScene` boots. The records (adverts, links, quit) carry on.
  void restart(const std::string& firstScene);
  // The window's close button: the quit hooks run and the program asks to end.
  void closeWindow();

  VirtualClock clock;
  ScriptedRandom random;
  MemoryPrefs prefs;
  MemorySaveStore saves;       // kept across boots, as a file is across runs
  MemorySaveStore statistics;  // the same
  RecordingAds ads;
  RecordingSystem system;
  RecordingSound sound;
  RecordingVibrator vibrator;
  NetLink* link = nullptr;  // a test that plays online sets one
  static constexpr std::int64_t kFrameMicros = 16667;
};

}  // namespace wc::headless
