#include "Headless.h"

#include <algorithm>

namespace wc::headless {

int ScriptedRandom::range(int lo, int hi) {
  ++drawn;
  if (hi <= lo) return lo;
  if (!queue.empty()) {
    int v = queue.front();
    queue.pop_front();
    return v;
  }
  if (strict) {
    exhausted = true;
    return lo;
  }
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen);
}

void RecordingSound::play(int index) {
  const std::string name(kSoundNames.at(static_cast<std::size_t>(index)));
  played.push_back(name);
  ++counts[name];
}

int RecordingSound::count(const std::string& name) const {
  auto it = counts.find(name);
  return it == counts.end() ? 0 : it->second;
}

void RecordingAds::showInterstitial() {
  ++interstitials;
  if (cap.allow(Engine::get().nowMicros())) ++interstitialsShown;
}

void RecordingSystem::quit() {
  quitRequested = true;
  Engine::get().runQuitHooks();
}

Driver::Driver() = default;

Driver::~Driver() {
  Engine& e = Engine::get();
  if (e.services().clock == &clock) {
    e.shutdown();
    e.setServices(Services{});
  }
  e.setWindowShape(kCanvasW, kCanvasH);  // the next test starts with a portrait screen
}

void Driver::boot(const std::string& firstScene) {
  Engine& e = Engine::get();
  e.setServices(Services{&clock, &random, &prefs, &ads, &system, &sound, &vibrator, &saves, link, &statistics});
  e.boot(firstScene);
  e.runFrame();
  settle();
}

void Driver::restart(const std::string& firstScene) {
  Engine::get().resetProcess();
  ads.cap.forget();
  boot(firstScene);
}

void Driver::closeWindow() {
  Engine::get().runQuitHooks();
  system.quitRequested = true;
}

void Driver::frame() {
  Engine::get().runFrame();
  settle();
}

// Objects created in a frame start on the next frame, a loaded scene's objects too, and
// per-frame steps see a change on the frame after it. On virtual time that next frame comes
// at once, at the same instant: a wait object made by a move begins its countdown at the
// very time of the move, and the turn display is current as soon as the turn has passed.
void Driver::settle() {
  Engine& e = Engine::get();
  for (int i = 0; i < 16 && e.hasWorkNow(); ++i) e.runFrame();
}

void Driver::advance(double seconds) {
  Engine& e = Engine::get();
  const std::int64_t target = clock.now + WaitSeconds::toMicros(seconds);
  while (clock.now < target) {
    std::int64_t next = std::min(clock.now + kFrameMicros, target);
    if (auto due = e.nextDue(); due && *due > clock.now && *due < next) next = *due;
    clock.now = next;
    e.runFrame();
    settle();
  }
}

}  // namespace wc::headless
