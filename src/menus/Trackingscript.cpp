#include "menus/Trackingscript.h"

#include <cstdint>

namespace wc {

namespace {
constexpr const char* kKey = "track";
}  // namespace

void Trackingscript::start() {
  int track = engine().prefs().get(kKey).value_or(0);
  // Any value but the two answers counts as not asked yet.
  panel->setActive(!(track == 1 || track == 2));
}

void Trackingscript::answer(bool granted, int stored) {
  // Whole milliseconds since 1970 UTC; the fraction is dropped, never rounded.
  auto millis = static_cast<std::int64_t>(engine().system().utcMillis());
  engine().ads().setConsent("pas", granted, millis);
  engine().prefs().set(kKey, stored);
  panel->setActive(false);
}

void Trackingscript::yes() { answer(true, 1); }
void Trackingscript::no() { answer(false, 2); }
void Trackingscript::open() { panel->setActive(true); }

}  // namespace wc
