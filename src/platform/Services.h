#pragma once
// What the engine needs from the machine it runs on. Each backend (desktop, headless,
// browser) provides one set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Sequence.h"
#include "Sound.h"

namespace wc {

// Random whole numbers in [lo, hi).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int range(int lo, int hi) = 0;
};

// Integers kept between runs of the program.
class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual std::optional<int> get(const std::string& key) = 0;
  virtual void set(const std::string& key, int value) = 0;
  // Two to eight whole numbers kept under one key (the window's size and place): empty when
  // the key is absent or holds one number. Stores that keep only numbers keep none of these.
  virtual std::vector<int> getList(const std::string&) { return {}; }
  virtual void setList(const std::string&, const std::vector<int>&) {}
};

// One text kept between runs as opaque bytes: the saved match (the one the player left), or
// the statistics.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  virtual std::optional<std::string> load() = 0;    // nullopt when absent or unreadable
  virtual bool save(const std::string& bytes) = 0;  // atomic; false on failure, said once on stderr
  virtual void clear() = 0;
};

// The advertising SDK's interface as the game sees it.
class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void showBanner() = 0;        // the default banner at the bottom of the screen
  virtual void showInterstitial() = 0;  // a full-screen advert of the automatic kind
  virtual void setConsent(const std::string& kind, bool granted, std::int64_t millis) = 0;
};

// The operating system: links, quitting, the screen's sleep, the wall clock in UTC.
class System {
 public:
  virtual ~System() = default;
  virtual void openURL(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual void setSleepTimeout(int seconds) = 0;  // -1: never sleep
  // Milliseconds since 1970-01-01 00:00:00 UTC, with fraction.
  virtual double utcMillis() = 0;
  // Whether the user asked the system for less motion on screen.
  virtual bool prefersReducedMotion() { return false; }
  // Whether the system's own Back (the browser's) should come to the game as Back instead
  // of leaving the page. Systems whose Back is a key the game always gets ignore it.
  virtual void catchBack(bool) {}
  // Starts the program that plays online at its online screen, where that is another program
  // (the page's first one leaves online play out); false where there is none.
  virtual bool openOnlinePlay() { return false; }
  // Says a short text to the player's screen reader, politely (after what it is saying):
  // the page's live region. Systems without one ignore it.
  virtual void announce(const std::string&) {}
  // The languages the user reads, the first wished for most: the desktop's locale settings,
  // the browser's languages; tags such as "de_DE.UTF-8" or "fr-CA". None: English.
  virtual std::vector<std::string> languages() { return {}; }
  // The language the game speaks now, by its tag ("de"), for what the system shows of its own
  // (the page's language and its own texts).
  virtual void setLanguage(const char*) {}
  // A language's texts that the system keeps apart from the program (the page fetches each
  // language's only for a player who reads it): true with them in `pack`; false while they
  // are on their way (Engine::systemChanged follows when they arrive) or kept nowhere.
  virtual bool languageTexts(const char* /*tag*/, std::string& /*pack*/) { return false; }
};

// A WebSocket to the match server: text messages both ways. What arrives waits in the link
// (and wakes the frame loop) until the game takes it on a frame.
class NetLink {
 public:
  virtual ~NetLink() = default;
  struct Arrival {
    enum class Kind { Opened, Message, Closed } kind;
    std::string text;  // a message; why, for Closed
  };
  // Connects to `url` (ws:// or wss://), closing any connection there was.
  virtual void open(const std::string& url) = 0;
  // Dropped unless the link is open.
  virtual void send(const std::string& text) = 0;
  virtual void close() = 0;
  virtual std::vector<Arrival> take() = 0;
  // The server this copy of the game plays on: the page's own host, or the desktop's setting.
  virtual std::string serverUrl() = 0;
  // The address a friend opens to join room `code`.
  virtual std::string shareUrl(const std::string& code) = 0;
};

struct Services {
  Clock* clock = nullptr;
  RandomSource* random = nullptr;
  PrefStore* prefs = nullptr;
  AdSdk* ads = nullptr;
  System* system = nullptr;
  SoundOutput* sound = nullptr;  // none: silent
  Vibrator* vibrator = nullptr;  // none: no vibration
  SaveStore* saves = nullptr;
  NetLink* link = nullptr;  // none: no online play
  // The statistics kept from match to match, as opaque bytes in a store of their own.
  SaveStore* statistics = nullptr;
};

}  // namespace wc
