// The engine's standing clock, the Back event and the process-wide hooks.
#include "Engine.h"

namespace wc {

void Engine::pauseScene() {
  if (scenePaused()) return;
  sceneClock_.hold();
  // Nothing stays hovered under whatever the pause shows.
  if (hovered_ && !reachable(hovered_)) input_.push_back({Input::Leave, {}});
  bumpRevision();
}

void Engine::resumeScene() {
  if (!scenePaused()) return;
  sceneClock_.release();
  bumpRevision();
}

// The deadline is compared on the clock the wait was measured on, so a wait on a clock standing
// still does not end. Before its first wait a sequence has no clock and due 0, and clock() is
// used.
bool Engine::waitOver(const Running& r) const {
  if (!r.handle || !reachable(r.object)) return false;
  const Sequence::promise_type& p = r.handle.promise();
  const Clock& c = p.clock ? *p.clock : clock();
  return p.due <= c.nowMicros();
}

void Engine::offerBack() {
  offerTopDown([](Component& c) { return c.onBack(); });
}

void Engine::type(char c) {
  // Letters are queued in upper case: 'q' becomes 'Q'.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const bool known = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\b' || c == '\n';
  if (!known) return;
  Input in{Input::Typed, {}};
  in.typed = c;
  input_.push_back(in);
}

void Engine::setCatchBack(bool on) {
  if (on == catchBack_) return;
  catchBack_ = on;
  if (services_.system) services_.system->catchBack(on);
}

void Engine::resetProcess() {
  shutdown();
  resetHooks_.run();
}

void Engine::runQuitHooks() {
  // A hook that leads back here returns at once. The flag is cleared afterwards, so a later call
  // runs quitHooks_ again.
  if (quitting_) return;
  quitting_ = true;
  quitHooks_.run();
  quitting_ = false;
}

}  // namespace wc
