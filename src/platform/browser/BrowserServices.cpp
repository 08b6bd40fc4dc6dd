/*
 * Carries the engine's service calls over to the page's C functions and turns their answers into
 * C++ values. Texts go out as C strings; saved games and sound samples go with an explicit length,
 * so they may hold zero bytes. Saves, language packs and link arrivals come back in two steps: ask
 * for the size, make a buffer of it, then have the page fill it. Little state is kept here: the
 * clock's start, the generator's state, the advert cap, the wake lock last asked for and the
 * sounds already handed over.
 */
#include "BrowserServices.h"

#include <emscripten.h>

#include "../Engine.h"
#include "../OwnWords.h"
#include "../SoundSynth.h"
#include "../Warn.h"
#include "PageBridge.h"

namespace wc::browser {

// A zero or negative speed falls back to 1, so time cannot stand still or run backwards.
PageClock::PageClock(double speed) : startMillis_(emscripten_get_now()), speed_(speed > 0 ? speed : 1) {}

std::int64_t PageClock::nowMicros() const {
  // Milliseconds become microseconds before the fraction is cut: 250 ms after the start at speed 2
  // gives 500000.
  return static_cast<std::int64_t>((emscripten_get_now() - startMillis_) * 1000.0 * speed_);
}

// Gives lo up to hi - 1. An empty range returns lo and leaves the state alone, so it does not
// shift the later numbers of a seed.
int SeededRandom::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Widening before subtracting keeps the span right for negative bounds and for spans too large
  // for an int: lo -3 and hi 4 give 7, so the result is -3 to 3.
  return lo + static_cast<int>(z % (static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo)));
}

std::optional<int> LocalStoragePrefs::get(const std::string& key) {
  int value = 0;
  if (wc_store_get(key.c_str(), &value)) return value;
  return std::nullopt;
}

void LocalStoragePrefs::set(const std::string& key, int value) { wc_store_set(key.c_str(), value); }

std::optional<std::string> LocalStorageSaves::load() {
  const int size = wc_save_size(which_, kMaxBytes);
  // Only a negative size means absent; size 0 goes on to the read and can load as an empty string.
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // The stored text may have changed since its size was asked, so a failed read counts as absent.
  if (!wc_save_read(which_, bytes.data(), size)) return std::nullopt;
  return bytes;
}

bool LocalStorageSaves::save(const std::string& bytes) {
  // The size is checked first, so an oversized save never reaches the page and the cast to int
  // cannot overflow. Exactly 65536 bytes still pass.
  if (bytes.size() > static_cast<std::size_t>(kMaxBytes) ||
      !wc_save_write(which_, bytes.data(), static_cast<int>(bytes.size()))) {
    warn(which_ == kMatch ? "whosecup: the match could not be saved in this browser's storage"
                          : "whosecup: the statistics could not be saved in this browser's storage");
    return false;
  }
  return true;
}

void LocalStorageSaves::clear() { wc_save_clear(which_); }

void HouseAds::showBanner() { wc_ads_banner(); }
void HouseAds::showInterstitial() { wc_ads_interstitial(cap_.allow(Engine::get().nowMicros()) ? 1 : 0); }
void HouseAds::setConsent(const std::string& kind, bool granted, std::int64_t millis) {
  wc_ads_consent(kind.c_str(), granted ? 1 : 0, static_cast<double>(millis));
}

void PageSystem::openURL(const std::string& url) { wc_system_open(url.c_str()); }

bool PageSystem::openOnlinePlay() {
  wc_page_open_online();
  return true;
}

void PageSystem::quit() {
  // The hooks run before the loop is stopped and the closing screen comes up.
  Engine::get().runQuitHooks();
  if (onQuit_) onQuit_();
  // Kept in step with the release below, so that after a restart applySleep sees a change and
  // takes the lock again if a scene wants it.
  awake_ = false;
  wc_system_wake_lock(0);
  wc_system_quit();
}

// Screen Wake Lock where the browser has it; released, the device sleeps by its own rules.
void PageSystem::applySleep() {
  const auto awake = sleep_.keepAwake();
  // No value means there is nothing to apply; an unchanged one is dropped, so the page is called
  // only on a change and not after every frame.
  if (!awake || *awake == awake_) return;
  awake_ = *awake;
  wc_system_wake_lock(awake_ ? 1 : 0);
}

double PageSystem::utcMillis() { return wc_system_utc_millis(); }

bool PageSystem::prefersReducedMotion() { return wc_system_reduced_motion() != 0; }

// Each effect is made and handed over when first played, so start-up pays nothing.
void PageSound::play(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= handed_.size()) return;
  if (!handed_[static_cast<std::size_t>(index)]) {
    handed_[static_cast<std::size_t>(index)] = true;
    const std::string name(kSoundNames[static_cast<std::size_t>(index)]);
    const std::vector<std::int16_t> samples = synthesise(index);
    // The samples live only until this block ends, which is enough because the page copies them.
    wc_sound_define(index, name.c_str(), samples.data(), static_cast<int>(samples.size()), kSoundRate);
  }
  wc_sound_play(index);
}

void PageVibrator::pulse(int millis) { wc_vibrate(millis); }
void PageSystem::catchBack(bool on) { wc_system_catch_back(on ? 1 : 0); }

void PageSystem::announce(const std::string& text) { wc_system_announce(text.c_str()); }

std::vector<std::string> PageSystem::languages() {
  char tags[256];
  const int n = wc_page_languages(tags, static_cast<int>(sizeof tags));
  std::vector<std::string> out;
  std::string tag;
  // Bounded by the buffer as well as by the returned length. "en-GB,en" gives two tags, and empty
  // parts are skipped.
  for (int i = 0; i < n && i < static_cast<int>(sizeof tags); ++i) {
    if (tags[i] == ',') {
      if (!tag.empty()) out.push_back(tag);
      tag.clear();
    } else {
      tag += tags[i];
    }
  }
  if (!tag.empty()) out.push_back(tag);
  return out;
}

bool PageSystem::languageTexts(const char* tag, std::string& pack) {
  const int size = wc_page_pack_size(tag);
  // A pack not here yet (-1) or above 1 MiB is refused before `pack` is touched; a copy that fails
  // later leaves it overwritten.
  if (size < 0 || size > (1 << 20)) return false;
  pack.assign(static_cast<std::size_t>(size), '\0');
  return wc_page_pack_copy(tag, pack.data(), size) == 1;
}

void PageSystem::setLanguage(const char* tag) {
  // The page's own texts, in the order page.js keeps them.
  std::string words;
  for (const char* w : ownwords::kPage) (words += wordsFor(w)) += '\n';
  wc_page_language(tag, words.c_str());
}

void PageLink::open(const std::string& url) { wc_link_open(url.c_str()); }
void PageLink::send(const std::string& text) { wc_link_send(text.c_str()); }
void PageLink::close() { wc_link_close(); }

std::vector<NetLink::Arrival> PageLink::take() {
  std::vector<Arrival> out;
  int kind = 0;
  // Empties the page's queue, oldest first. An arrival of size 0 still has to be taken, since
  // taking is what drops it; -1 ends the loop.
  for (int size; (size = wc_link_next(&kind)) >= 0;) {
    std::string text(static_cast<std::size_t>(size), '\0');
    wc_link_take(text.data(), size);
    const Arrival::Kind k = kind == 1   ? Arrival::Kind::Opened
                            : kind == 2 ? Arrival::Kind::Message
                                        : Arrival::Kind::Closed;
    out.push_back({k, std::move(text)});
  }
  return out;
}

namespace {
std::string pageText(int (*fill)(const char*, char*, int), const char* arg) {
  char buffer[512];
  const int n = fill(arg, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}
}  // namespace

// The empty code is what selects the server's address rather than a room's.
std::string PageLink::serverUrl() { return pageText(wc_link_address, ""); }
std::string PageLink::shareUrl(const std::string& code) { return pageText(wc_link_address, code.c_str()); }

}  // namespace wc::browser
