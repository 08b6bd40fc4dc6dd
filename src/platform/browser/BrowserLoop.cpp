#include "BrowserLoop.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "../Engine.h"
#include "BrowserServices.h"
#include "CanvasPainter.h"
#include "PageBridge.h"

namespace wc::browser {

namespace {

// A wait ending sooner than this is met by display refreshes rather than a timer.
constexpr double kRefreshMillis = 20.0;

struct Page {
  PageClock clock{wc_page_speed()};
  SeededRandom random{static_cast<std::uint32_t>(wc_random_seed())};
  LocalStoragePrefs prefs;
  LocalStorageSaves saves;
  LocalStorageSaves statistics{LocalStorageSaves::kStatistics};
  HouseAds ads;
  PageSystem system{[] { stopped() = true; }};
  PageSound sound;
  PageVibrator vibrator;
  void (*startProgram)() = nullptr;
  std::uint64_t drawnRevision = 0;
  std::uint64_t shownLoads = 0;
  wc::View shownView;
  float shownBanner = 0;
  bool redraw = true;

  static bool& stopped() {
    static bool s = false;
    return s;
  }
};

Page* page = nullptr;

void schedule() {
  Engine& e = Engine::get();
  if (Page::stopped()) {
    wc_page_schedule(0, 0);
    return;
  }
  if (e.wantsFrame() || page->redraw) {
    wc_page_schedule(1, 0);
    return;
  }
  if (auto due = e.nextDue()) {
    const double ms = static_cast<double>(*due - e.nowMicros()) / 1000.0 / page->clock.speed();
    if (ms <= kRefreshMillis)
      wc_page_schedule(1, 0);
    else
      wc_page_schedule(2, ms);
    return;
  }
  wc_page_schedule(0, 0);  // nothing to do until a touch
}

void noteScene(const Engine& e) {
  if (e.sceneLoads() == page->shownLoads) return;
  page->shownLoads = e.sceneLoads();
  wc_page_scene_changed();
}

// The page's canvas follows the view the engine shows, and the banner the scene's place for it.
void noteCanvas(const Engine& e) {
  const View v = e.view();
  const Scene* s = e.scene();
  const float banner = s && s->bannerLeft ? (*s->bannerLeft - v.origin.x) / v.size.x : 0;
  if (v == page->shownView && banner == page->shownBanner) return;
  page->shownView = v;
  page->shownBanner = banner;
  wc_page_canvas(v.size.x, v.size.y, v.origin.x, v.origin.y, banner);
}

void start() {
  Page::stopped() = false;
  page->startProgram();
  page->redraw = true;
  schedule();
}

}  // namespace

void run(void (*startProgram)(), bool online) {
  static Page instance;
  // The connection to the match server only in the program that plays online: the other
  // leaves its code, and the page's WebSocket calls, out.
  static PageLink link;
  page = &instance;
  page->startProgram = startProgram;
  wc_page_init();
  Engine::get().setServices(Services{&page->clock, &page->random, &page->prefs, &page->ads, &page->system, &page->sound,
                                     &page->vibrator, &page->saves, online ? &link : nullptr, &page->statistics});
  start();
  wc_tick();  // the first frame at once, not a display refresh later
}

}  // namespace wc::browser

// --- called by the page
extern "C" {

EMSCRIPTEN_KEEPALIVE void wc_tick() {
  using namespace wc::browser;
  if (!page || Page::stopped()) return;
  wc::Engine& e = wc::Engine::get();
  // Before the frame (the program booted) and after it (a scene loaded at its end).
  noteScene(e);
  e.runFrame();
  noteScene(e);
  // Then the frames that start what it made, as the desktop does: a picture never shows a
  // screen's objects before their first frame (a menu's answered consent panel, say). The
  // page hears of each load before the new screen's first frame asks for its banner.
  for (int i = 0; i < 16 && e.hasPendingStarts(); ++i) {
    e.runFrame();
    noteScene(e);
  }
  noteCanvas(e);
  page->system.applySleep();
  if (e.revision() != page->drawnRevision || page->redraw) {
    page->drawnRevision = e.revision();
    page->redraw = false;
    paintScene(e);
  }
  schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_pointer_down(float x, float y, int pointer) {
  wc::Engine::get().fingerDown(pointer, {x, y});
  wc::browser::schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_pointer_up(int pointer) { wc::Engine::get().fingerUp(pointer); }

EMSCRIPTEN_KEEPALIVE void wc_pointers_lost() { wc::Engine::get().fingersLost(); }

EMSCRIPTEN_KEEPALIVE void wc_pointer_move(float x, float y) {
  wc::Engine::get().pointerMoveCanvas({x, y});
  wc::browser::schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_pointer_leave() {
  wc::Engine::get().pointerLeave();
  wc::browser::schedule();
}

// The canvas changed size or a picture finished loading: draw again.
EMSCRIPTEN_KEEPALIVE void wc_invalidate() {
  if (!wc::browser::page) return;
  wc::browser::page->redraw = true;
  wc::browser::schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_type(int c) {
  wc::Engine::get().type(static_cast<char>(c));
  wc::browser::schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_back() {
  wc::Engine::get().back();
  wc::browser::schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_language_arrived() {
  wc::Engine::get().systemChanged();
  wc::browser::schedule();
}

EMSCRIPTEN_KEEPALIVE void wc_key(int key) {
  if (key < 0 || key > static_cast<int>(wc::Key::Four)) return;
  wc::Engine::get().key(static_cast<wc::Key>(key));
  wc::browser::schedule();
}

// A phone may end a hidden page without another word, so the game saves now.
EMSCRIPTEN_KEEPALIVE void wc_page_hide() {
  if (wc::browser::page && !wc::browser::Page::stopped()) wc::Engine::get().runQuitHooks();
}

EMSCRIPTEN_KEEPALIVE void wc_window_shape(float width, float height) {
  wc::Engine& e = wc::Engine::get();
  e.setWindowShape(width, height);
  if (wc::browser::page) wc::browser::noteCanvas(e);
}

// The closing screen's button: the program starts again as from a fresh page.
EMSCRIPTEN_KEEPALIVE void wc_restart() {
  if (wc::browser::page) wc::browser::start();
}
}
