#include "DesktopBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../DataFolder.h"
#include "../FilePrefStore.h"
#include "../MemoryStores.h"
#include "DesktopSystem.h"
#include "DeviceRandom.h"
#include "HouseAds.h"
#include "Painter.h"
#include "SceneRenderer.h"
#include "SdlClock.h"

#ifndef WC_ASSET_DIR
#define WC_ASSET_DIR "assets"
#endif

namespace wc::desktop {

namespace {

constexpr int kFrameMillis = 16;  // about 60 frames a second while something moves
// SDL sizes a window's pixels as width × height × 4 in an int: far below where that
// overflows, and above any screen there is.
constexpr int kMaxWindowSide = 8192;

// The art next to the program (an installed copy) or else in the source tree.
std::string assetDir() {
  namespace fs = std::filesystem;
  if (char* base = SDL_GetBasePath()) {
    std::string b = base;
    SDL_free(base);
    for (const char* rel : {"assets", "../assets"}) {
      std::error_code ec;
      if (fs::exists(fs::path(b) / rel / "cup.svg", ec)) return (fs::path(b) / rel).string();
    }
  }
  return WC_ASSET_DIR;
}

// The maximum size is only a hint to the window manager; without one (or against it) a
// resize can still make the window larger. The renderer sizes its pixels as soon as it hears
// of the new size, so the size is held here, in the filter that sees each event before it.
int holdWindowSize(void*, SDL_Event* ev) {
  if (ev->type != SDL_WINDOWEVENT || ev->window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 1;
  if (ev->window.data1 <= kMaxWindowSide && ev->window.data2 <= kMaxWindowSide) return 1;
  if (SDL_Window* w = SDL_GetWindowFromID(ev->window.windowID))
    SDL_SetWindowSize(w, std::min(ev->window.data1, kMaxWindowSide), std::min(ev->window.data2, kMaxWindowSide));
  return 0;
}

}  // namespace

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
  Engine& e = engine();
  if (clock_ && e.services().clock == clock_.get()) {
    e.shutdown();
    e.setServices(Services{});
  }
  scene_.reset();
  painter_.reset();  // its textures go before the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlUp_) {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
}

bool DesktopBackend::initSdl() {
  if (sdlUp_) return true;
  // Each touch and each click reaches the game once: no mouse copies of touches, and no
  // touch copies of clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__unix__)
  // The game takes no typed text, so the X input method need not read the locale's table
  // of compose sequences, which is most of the X set-up time. Only for this call: programs
  // started later (a browser for a link) keep the user's own.
  const bool quietCompose = !std::getenv("XCOMPOSEFILE");
  if (quietCompose) setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
  const int up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#if defined(__unix__)
  if (quietCompose) unsetenv("XCOMPOSEFILE");
#endif
  if (up != 0) {
    std::fprintf(stderr, "whosecup: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "whosecup: cannot start SDL_ttf: %s\n", TTF_GetError());
    SDL_Quit();
    return false;
  }
  sdlUp_ = true;
  return true;
}

bool DesktopBackend::openWindow(const WindowOptions& o) {
  // The software renderer draws straight into the window's framebuffer; unaccelerated,
  // that framebuffer needs no GPU context either.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, o.accelerated ? "1" : "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.accelerated ? "opengl" : "software");
  if (!initSdl()) return false;
  window_ = SDL_CreateWindow(o.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::clamp(o.width, 1, kMaxWindowSide), std::clamp(o.height, 1, kMaxWindowSide),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    std::fprintf(stderr, "whosecup: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 180);
  SDL_SetWindowMaximumSize(window_, kMaxWindowSide, kMaxWindowSide);
  SDL_SetEventFilter(holdWindowSize, nullptr);
  renderer_ = SDL_CreateRenderer(window_, -1, o.accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  if (!renderer_ && o.accelerated) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "whosecup: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  makeServices();
  return true;
}

bool DesktopBackend::openOffscreen(int w, int h) {
  if (!initSdl()) return false;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return false;
  makeServices();
  return true;
}

void DesktopBackend::makeServices() {
  clock_ = std::make_unique<SdlClock>();
  random_ = std::make_unique<DeviceRandom>();
  safefile::Complaints complaints;
  std::optional<std::string> folder;
  if (auto b = datafolder::base())
    folder = datafolder::prepare(*b, complaints);
  else
    complaints.say("no data folder (neither XDG_DATA_HOME nor HOME is set)");
  if (folder) {
    prefs_ = std::make_unique<FilePrefStore>(*folder);
    saves_ = std::make_unique<FileSaveStore>(*folder);
  } else {
    complaints.say("answers and the saved match are kept for this run only");
    prefs_ = std::make_unique<MemoryPrefs>();
    saves_ = std::make_unique<MemorySaveStore>();
  }
  ads_ = std::make_unique<HouseAds>();
  system_ = std::make_unique<DesktopSystem>();
  painter_ = std::make_unique<Painter>(renderer_, assetDir());
  scene_ = std::make_unique<SceneRenderer>(*painter_);
}

bool DesktopBackend::quitRequested() const { return closed_ || (system_ && system_->quitRequested); }

void DesktopBackend::boot(const std::string& firstScene) {
  Engine& e = engine();
  e.setServices(Services{clock_.get(), random_.get(), prefs_.get(), ads_.get(), system_.get(), saves_.get()});
  clock_->sample();
  e.boot(firstScene);
  runFrames();
}

// A frame, then the frames that start what it made, so a picture never shows objects
// that have not had their first frame.
void DesktopBackend::runFrames() {
  Engine& e = engine();
  clock_->sample();
  e.runFrame();
  for (int i = 0; i < 16 && e.hasPendingStarts(); ++i) e.runFrame();
}

CanvasFit DesktopBackend::fit() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return CanvasFit::fit(w, h);
}

void DesktopBackend::windowToOutput(float& x, float& y) const {
  if (!window_) return;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (ww > 0 && wh > 0) {
    x *= static_cast<float>(ow) / ww;
    y *= static_cast<float>(oh) / wh;
  }
}

void DesktopBackend::pointerDown(float x, float y) {
  auto c = fit().toCanvas(x, y);
  if (!c) return;
  if (ads_->takesPointerDown(*c)) return;
  engine().pointerDownCanvas(*c);
}

void DesktopBackend::pointerMove(float x, float y) {
  if (ads_->takesPointer()) return;
  if (auto c = fit().toCanvas(x, y))
    engine().pointerMoveCanvas(*c);
  else
    engine().pointerLeave();
}

void DesktopBackend::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          engine().pointerLeave();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
        float x = static_cast<float>(ev.button.x), y = static_cast<float>(ev.button.y);
        windowToOutput(x, y);
        pointerDown(x, y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) {
        float x = static_cast<float>(ev.motion.x), y = static_cast<float>(ev.motion.y);
        windowToOutput(x, y);
        pointerMove(x, y);
      }
      break;
    case SDL_FINGERDOWN: {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      pointerDown(ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h));
      break;
    }
    default:
      break;
  }
}

// How long the loop may sleep: a frame's time while something moves, until the next wait
// ends otherwise, and for ever (-1) when nothing at all is due.
int DesktopBackend::waitMillis() const {
  Engine& e = engine();
  if (e.wantsFrame()) return kFrameMillis;
  auto due = e.nextDue();
  if (!due) return -1;
  const std::int64_t left = *due - clock_->sample();
  if (left <= 0) return 0;
  const std::int64_t ms = (left + 999) / 1000;
  return ms > 1 << 30 ? 1 << 30 : static_cast<int>(ms);
}

bool DesktopBackend::drawNeeded() const {
  return exposed_ || engine().revision() != drawnRevision_ || ads_->revision() != drawnAds_;
}

void DesktopBackend::draw() {
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
  const CanvasFit f = fit();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;
  painter_->setFit(f);
  const Scene* s = engine().scene();
  const SDL_Color bg = toSdl(s ? s->camera.background : Color{0, 0, 0, 1});
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  // Nothing of the scene spills into the bars beside or above the canvas.
  SDL_Rect clip{static_cast<int>(std::floor(f.left)), static_cast<int>(std::floor(f.top)),
                static_cast<int>(std::ceil(kCanvasW * f.scale)), static_cast<int>(std::ceil(kCanvasH * f.scale))};
  SDL_RenderSetClipRect(renderer_, &clip);
  scene_->draw();
  ads_->draw(*painter_);
  SDL_RenderPresent(renderer_);
  painter_->endDraw();
  drawnRevision_ = engine().revision();
  drawnAds_ = ads_->revision();
  exposed_ = false;
  ++draws_;
}

void DesktopBackend::step() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev);
  runFrames();
  if (drawNeeded()) draw();
}

int DesktopBackend::run(const std::string& firstScene, bool exitAfterFirstDraw) {
  if (window_) SDL_ShowWindow(window_);
  boot(firstScene);
  draw();
  while (!quitRequested()) {
    if (exitAfterFirstDraw && draws_ > 0) break;
    SDL_Event ev;
    const int ms = waitMillis();
    // The thread sleeps in here until input arrives or the time is up.
    if (ms < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, ms)) {
      handle(ev);
      while (SDL_PollEvent(&ev)) handle(ev);
    }
    if (quitRequested()) break;
    runFrames();
    if (drawNeeded()) draw();
  }
  return 0;
}

Color32 DesktopBackend::pixelAtCanvas(Vec2 canvas) const {
  if (!surface_) return {};
  const Vec2 o = fit().toOutput(canvas);
  const int x = static_cast<int>(o.x), y = static_cast<int>(o.y);
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  Color32 c;
  SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace wc::desktop

namespace wc::desktop {

bool DesktopBackend::savePicture(const std::string& path) const {
  return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

}  // namespace wc::desktop
