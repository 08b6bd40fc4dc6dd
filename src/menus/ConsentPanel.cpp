#include "menus/ConsentPanel.h"

#include <cstdint>

namespace wc {

namespace {
constexpr const char* kKey = "track";
}  // namespace

void ConsentPanel::start() {
  int track = engine().prefs().get(kKey).value_or(0);
  // Any value but the two answers counts as not asked yet.
  panel->setActive(!(track == 1 || track == 2));
}

void ConsentPanel::answer(bool granted, int stored) {
  // Whole milliseconds since 1970 UTC; the fraction is dropped, never rounded.
  auto millis = static_cast<std::int64_t>(engine().system().utcMillis());
  engine().ads().setConsent("pas", granted, millis);
  engine().prefs().set(kKey, stored);
  panel->setActive(false);
}

void ConsentPanel::allow() { answer(true, 1); }
void ConsentPanel::refuse() { answer(false, 2); }
void ConsentPanel::open() { panel->setActive(true); }

}  // namespace wc
