#include "DesktopBackend.h"

#include "../net/WebSocketLink.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "../DataFolder.h"
#include "../FilePrefStore.h"
#include "../MemoryStores.h"
#include "../headless/Headless.h"
#include "BuildInfo.h"
#include "DesktopSound.h"
#include "DesktopSystem.h"
#include "DeviceRandom.h"
#include "HouseAds.h"
#include "Painter.h"
#include "QuietStderr.h"
#include "SaveLog.h"
#include "SceneRenderer.h"
#include "SdlClock.h"

namespace wc::desktop {

namespace {

constexpr int kFramesPerSecond = 60;  // while something moves
// Of a window's frame, the time a picture may spend making textures after a resize; what is
// left is drawn scaled from the rasters of the size before and made in the next frames.
constexpr double kMakeMillis = 5;
// A window being dragged to a new size changes size many times a second; until it has kept
// one size this long, pictures are drawn from the rasters at hand, scaled (a large raster
// takes longer to make than a frame lasts).
constexpr Uint32 kResizeQuietMillis = 100;
// SDL sizes a window's pixels as width × height × 4 in an int: far below where that
// overflows, and above any screen there is.
constexpr int kMaxWindowSide = 8192;

// The window's class (X11) and app id (Wayland) are the desktop entry's id, so desktops
// match the window to its entry and icon. SDL reads them from the environment while it
// starts and makes the window; programs started later (a browser for a link) do not
// inherit them, and a user's own choice stays.
class WindowClass {
 public:
  WindowClass() {
#if defined(__unix__)
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
      if (std::getenv(name)) continue;
      setenv(name, build::kAppId, 1);
      set_.push_back(name);
    }
#endif
  }
  ~WindowClass() {
#if defined(__unix__)
    for (const char* name : set_) unsetenv(name);
#endif
  }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

 private:
  std::vector<const char*> set_;
};

// The icon the window manager shows for the window, drawn from the installed app icon.
void setWindowIcon(SDL_Window* w, const std::string& artDir) {
  SDL_RWops* rw = SDL_RWFromFile((artDir + "/icon.svg").c_str(), "rb");
  if (!rw) return;  // only the window manager's default icon, nothing worse
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 128, 128);
  SDL_RWclose(rw);
  if (!icon) return;
  SDL_SetWindowIcon(w, icon);
  SDL_FreeSurface(icon);
}

// A window's new framebuffer mapped in one call rather than a page fault at a time as the
// first picture after a resize fills it (thousands of faults at 1080 x 1920), so that picture
// reaches the screen sooner. Only where the software renderer draws into the window's own
// surface; elsewhere, and on systems without the call, nothing happens.
void mapWindowPixels(SDL_Window* w, bool software) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  if (!software) return;
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (!s || !s->pixels) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(s->pixels) & ~(page - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(s->pixels) + static_cast<std::uintptr_t>(s->pitch) * s->h;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)w;
  (void)software;
#endif
}

// SDL's finger id as the engine's: never the mouse's.
int fingerOf(const SDL_Event& ev) { return static_cast<int>(ev.tfinger.fingerId & 0x7fffffff); }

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
  sound_.reset();    // its device goes before SDL
  painter_.reset();  // its textures go before the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlUp_) {
    TTF_Quit();
    IMG_Quit();
  }
  // Also when SDL never started: the start check's loads leave SDL's per-thread error text,
  // which only this lets go of.
  SDL_Quit();
}

bool DesktopBackend::initSdl() {
  if (sdlUp_) return true;
  // Each touch and each click reaches the game once: no mouse copies of touches, and no
  // touch copies of clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL holds the screen saver off by default; here only a match does.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#if defined(__unix__)
  // The game takes no typed text, so the X input method need not read the locale's table
  // of compose sequences, which is most of the X set-up time. Only for this call: programs
  // started later (a browser for a link) keep the user's own.
  const bool quietCompose = !std::getenv("XCOMPOSEFILE");
  if (quietCompose) setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
#if defined(__GLIBC__)
  // Pictures are made and dropped as the window changes size. Each pixel buffer of this
  // size or more gets its own mapping, given back when freed, so freed ones leave no holes
  // in the heap for the peak to grow by (the default raises this limit as buffers are freed).
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  int up = 0;
  {
    // A display that does not answer makes SDL try the next kind, whose library may say so
    // in a line of its own; the game names the display it could not reach instead.
    const QuietStderr quiet;
    up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
#if defined(__unix__)
  if (quietCompose) unsetenv("XCOMPOSEFILE");
#endif
  if (up != 0) {
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked)
      std::fprintf(stderr, "whosecup: cannot start SDL with SDL_VIDEODRIVER=%s: %s\n", asked, SDL_GetError());
    else
      std::fprintf(stderr, "whosecup: cannot reach the display %s (%s)\n", namedDisplay().c_str(), SDL_GetError());
    return false;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "whosecup: cannot start SDL_ttf: %s\n", TTF_GetError());
    SDL_Quit();
    return false;
  }
  SDL_EnableScreenSaver();
  sdlUp_ = true;
  return true;
}

bool DesktopBackend::findData() {
  std::string why;
  std::optional<GameData> found = findGameData(why);
  if (!found) {
    std::fprintf(stderr, "whosecup: %s\n", why.c_str());
    return false;
  }
  data_ = std::move(*found);
  return true;
}

bool DesktopBackend::openWindow(const WindowOptions& o) {
  std::string why;
  if (!displayAvailable(why)) {
    std::fprintf(stderr, "whosecup: %s\n", why.c_str());
    return false;
  }
  if (!findData()) return false;
  const WindowClass windowClass;
  // The software renderer draws straight into the window's framebuffer; unaccelerated,
  // that framebuffer needs no GPU context either.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, o.accelerated ? "1" : "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.accelerated ? "opengl" : "software");
  if (!initSdl()) return false;
  // SDL's off-screen and dummy drivers draw nowhere: only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    std::fprintf(stderr, "whosecup: cannot reach the display %s (SDL found only its %s driver)\n",
                 namedDisplay().c_str(), driver);
    return false;
  }
  makeStores();
  const WindowBox place = firstPlace(o);
  window_ = SDL_CreateWindow(o.title ? o.title : build::kTitle, place.x, place.y,
                             std::clamp(place.w, 1, kMaxWindowSide), std::clamp(place.h, 1, kMaxWindowSide),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    std::fprintf(stderr, "whosecup: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kWindowMin, kWindowMin);
  setWindowIcon(window_, data_.artDir);
  SDL_SetWindowMaximumSize(window_, kMaxWindowSide, kMaxWindowSide);
  SDL_SetEventFilter(holdWindowSize, nullptr);
  renderer_ = SDL_CreateRenderer(window_, -1, o.accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  if (!renderer_ && o.accelerated) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (SDL_RendererInfo info{}; renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!renderer_) {
    std::fprintf(stderr, "whosecup: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  makeServices();
  painter_->setMakeBudget(kMakeMillis);
  return true;
}

// The screens' usable areas (without panels and docks), the main one first.
static std::vector<WindowBox> usableAreas() {
  std::vector<WindowBox> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

WindowBox DesktopBackend::firstPlace(const WindowOptions& o) const {
  if (o.width > 0 && o.height > 0) return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height};
  const std::optional<WindowBox> left = windowFromPref(prefs_->getList("window"));
  const WindowBox place = placeWindow(usableAreas(), left);
  return place;
}

void DesktopBackend::fitFrame() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  if (top == 0 && left == 0 && bottom == 0 && right == 0) return;
  WindowBox now{};
  SDL_GetWindowPosition(window_, &now.x, &now.y);
  SDL_GetWindowSize(window_, &now.w, &now.h);
  const WindowBox place = placeWindow(usableAreas(), now, WindowFrame{left, top, right, bottom});
  if (place == now) return;
  SDL_SetWindowSize(window_, place.w, place.h);
  SDL_SetWindowPosition(window_, place.x, place.y);
}

void DesktopBackend::noteWindow() {
  if (!window_) return;
  if (SDL_GetWindowFlags(window_) &
      (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return;
  WindowBox b{};
  SDL_GetWindowPosition(window_, &b.x, &b.y);
  SDL_GetWindowSize(window_, &b.w, &b.h);
  normal_ = b;
}

void DesktopBackend::rememberWindow() {
  noteWindow();
  if (normal_ && prefs_) prefs_->setList("window", windowToPref(*normal_));
}

void DesktopBackend::toggleFullscreen() {
  if (!window_) return;
  noteWindow();  // the size to come back to
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  exposed_ = true;
}

bool DesktopBackend::openOffscreen(int w, int h) {
  if (!findData() || !initSdl()) return false;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return false;
  makeServices();
  return true;
}

void DesktopBackend::makeStores() {
  if (prefs_) return;
  // Each store in its own folder, or in memory for this run (the folder says why, once).
  if (const auto config = datafolder::configFolder())
    prefs_ = std::make_unique<FilePrefStore>(*config);
  else
    prefs_ = std::make_unique<MemoryPrefs>();
  if (const auto state = datafolder::stateFolder()) {
    saves_ = std::make_unique<FileSaveStore>(*state);
    statistics_ = std::make_unique<FileSaveStore>(*state, kStatisticsFile);
  } else {
    saves_ = std::make_unique<MemorySaveStore>();
    statistics_ = std::make_unique<MemorySaveStore>();
  }
  if (const char* log = std::getenv("WHOSECUP_SAVE_LOG"); log && *log)
    saves_ = std::make_unique<SaveLog>(std::move(saves_), log);
}

void DesktopBackend::makeServices() {
  clock_ = std::make_unique<SdlClock>();
  random_ = std::make_unique<DeviceRandom>();
  makeStores();
  ads_ = std::make_unique<HouseAds>();
  system_ = std::make_unique<DesktopSystem>();
  sound_ = std::make_unique<DesktopSound>();
  painter_ = std::make_unique<Painter>(renderer_, data_);
  scene_ = std::make_unique<SceneRenderer>(*painter_);
  // The match server's link; what arrives on its thread wakes the loop with an event of its own.
  static const Uint32 kLinkEvent = SDL_RegisterEvents(1);
  const char* server = std::getenv("WHOSECUP_SERVER");
  link_ = std::make_unique<net::WebSocketLink>(server && *server ? server : "ws://127.0.0.1:8765/ws", [] {
    SDL_Event wake{};
    wake.type = kLinkEvent;
    SDL_PushEvent(&wake);
  });
}

bool DesktopBackend::quitRequested() const { return closed_ || (system_ && system_->quitRequested); }

void DesktopBackend::boot(const std::string& firstScene) {
  Engine& e = engine();
  // No vibrator: a desktop has nothing to shake.
  e.setServices(Services{clock_.get(), random_.get(), prefs_.get(), ads_.get(), system_.get(), sound_.get(), nullptr,
                         saves_.get(), link_.get(), statistics_.get()});
  clock_->sample();
  e.boot(firstScene);
  runFrames();
}

// A frame, then the frames that start what it made, so a picture never shows objects
// that have not had their first frame.
void DesktopBackend::runFrames() {
  Engine& e = engine();
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w > 0 && h > 0) e.setWindowShape(static_cast<float>(w), static_cast<float>(h));
  clock_->sample();
  e.runFrame();
  for (int i = 0; i < 16 && e.hasPendingStarts(); ++i) e.runFrame();
  system_->applySleep();
}

bool DesktopBackend::resizeWindow(int w, int h) {
  if (!window_) return false;
  SDL_SetWindowSize(window_, w, h);
  const Uint32 until = SDL_GetTicks() + 1000;
  SDL_Event ev;
  for (;;) {
    while (SDL_PollEvent(&ev)) handle(ev);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow == w && oh == h) return true;
    if (SDL_TICKS_PASSED(SDL_GetTicks(), until)) return false;
    SDL_Delay(1);
  }
}

void DesktopBackend::setMakeBudget(double millis) {
  if (painter_) painter_->setMakeBudget(millis);
}

CanvasFit DesktopBackend::fit() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return CanvasFit::fit(w, h, engine().view());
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

void DesktopBackend::pointerDown(float x, float y, int pointer) {
  auto c = fit().toCanvas(x, y);
  if (!c) return;
  if (ads_->takesPointerDown(*c, engine().view())) return;
  engine().fingerDown(pointer, *c);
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
    case SDL_QUIT:  // the close button, and SIGINT or SIGTERM (SDL turns them into this)
      closed_ = true;
      break;
    case SDL_KEYDOWN: key(ev.key); break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          resizing_ = true;
          resizedAt_ = SDL_GetTicks();
          exposed_ = true;
          mapWindowPixels(window_, software_);
          noteWindow();
          break;
        case SDL_WINDOWEVENT_MOVED: noteWindow(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: exposed_ = true; break;
        case SDL_WINDOWEVENT_LEAVE: engine().pointerLeave(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine().fingersLost(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
        float x = static_cast<float>(ev.button.x), y = static_cast<float>(ev.button.y);
        windowToOutput(x, y);
        pointerDown(x, y, TapGuard::kMouse);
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
      pointerDown(ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h), fingerOf(ev));
      break;
    }
    case SDL_FINGERUP: engine().fingerUp(fingerOf(ev)); break;
    default: break;
  }
}

void DesktopBackend::key(const SDL_KeyboardEvent& k) {
  const SDL_Keycode sym = k.keysym.sym;
  const bool ctrl = k.keysym.mod & KMOD_CTRL;
  // Esc (and a device's own Back key) is the game's Back; the advert takes it first, as it
  // takes Enter and Space (its close button) and every other key while it shows.
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
    if (!k.repeat && !ads_->takesBack()) engine().back();
    return;
  }
  if (sym == SDLK_F11) {
    if (!k.repeat) toggleFullscreen();
    return;
  }
  if (ctrl && sym == SDLK_q) {  // as the close button: the game saves and ends
    closed_ = true;
    return;
  }
  if (k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;  // the desktop's own shortcuts
  if (ads_->takesPointer()) {
    if (!k.repeat && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_SPACE)) ads_->takesBack();
    return;
  }
  // Letters by what they are, digits by their place on the keyboard (so that layouts that
  // shift them still give 1 to 4), Backspace and Enter are typed: a screen that takes typing
  // reads them, or the engine gives them their meaning as keys.
  char typed = 0;
  if (sym >= SDLK_a && sym <= SDLK_z)
    typed = static_cast<char>(sym);
  else if (k.keysym.scancode >= SDL_SCANCODE_1 && k.keysym.scancode <= SDL_SCANCODE_0)
    typed = k.keysym.scancode == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + (k.keysym.scancode - SDL_SCANCODE_1));
  else if (k.keysym.scancode >= SDL_SCANCODE_KP_1 && k.keysym.scancode <= SDL_SCANCODE_KP_0)
    typed =
        k.keysym.scancode == SDL_SCANCODE_KP_0 ? '0' : static_cast<char>('1' + (k.keysym.scancode - SDL_SCANCODE_KP_1));
  else if (sym == SDLK_BACKSPACE)
    typed = '\b';
  else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
    typed = '\n';
  if (typed) {
    if (!k.repeat) engine().type(typed);
    return;
  }
  std::optional<Key> key;
  switch (sym) {
    case SDLK_LEFT: key = Key::Left; break;
    case SDLK_RIGHT: key = Key::Right; break;
    case SDLK_UP: key = Key::Up; break;
    case SDLK_DOWN: key = Key::Down; break;
    case SDLK_SPACE: key = Key::Space; break;
    case SDLK_TAB: key = (k.keysym.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab; break;
    default: break;
  }
  if (!key) return;
  // Held down, only the keys that move a focus repeat.
  const bool moves = *key == Key::Left || *key == Key::Right || *key == Key::Up || *key == Key::Down ||
                     *key == Key::Tab || *key == Key::ShiftTab;
  if (k.repeat && !moves) return;
  engine().key(*key);
}

// How long the loop may sleep: until the next frame's deadline while something moves, until the next wait
// ends (or the audio device is due to close) otherwise, and for ever (-1) when nothing at
// all is due.
int DesktopBackend::waitMillis() const {
  if (settling_) {  // the picture is still being made: once the window keeps its size
    if (!resizing_) return 0;
    const Uint32 left = resizedAt_ + kResizeQuietMillis - SDL_GetTicks();
    return left > kResizeQuietMillis ? 0 : static_cast<int>(left);
  }
  Engine& e = engine();
  if (e.wantsFrame()) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= nextFrame_) return 0;
    return static_cast<int>(((nextFrame_ - now) * 1000 + SDL_GetPerformanceFrequency() - 1) /
                            SDL_GetPerformanceFrequency());
  }
  const int audio = sound_->millisUntilClose();
  auto due = e.nextDue();
  if (!due) return audio;
  const std::int64_t left = *due - clock_->sample();
  if (left <= 0) return 0;
  const std::int64_t ms = std::min<std::int64_t>((left + 999) / 1000, 1 << 30);
  return audio >= 0 && audio < ms ? audio : static_cast<int>(ms);
}

bool DesktopBackend::drawNeeded() const {
  return exposed_ || engine().revision() != drawnRevision_ || ads_->revision() != drawnAds_;
}

void DesktopBackend::draw() {
  settling_ = false;
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) return;
  const CanvasFit f = fit();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;
  painter_->setFit(f);
  if (resizing_ && SDL_TICKS_PASSED(SDL_GetTicks(), resizedAt_ + kResizeQuietMillis)) resizing_ = false;
  painter_->setWaiting(resizing_);
  // Another screen shares little with the one before: its textures all go before the new
  // ones are made, so the two are never held at once.
  if (engine().sceneLoads() != drawnScene_) {
    painter_->clearCaches();
    drawnScene_ = engine().sceneLoads();
  }
  painter_->beginDraw();
  const Scene* s = engine().scene();
  const SDL_Color bg = toSdl(s ? s->camera.background : Color{0, 0, 0, 1});
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  // Nothing of the scene spills past the view (the output but for a pixel of rounding).
  const Vec2 corner = f.toOutput(f.view.origin);
  SDL_Rect clip{static_cast<int>(std::floor(corner.x)), static_cast<int>(std::floor(corner.y)),
                static_cast<int>(std::ceil(f.view.size.x * f.scale)),
                static_cast<int>(std::ceil(f.view.size.y * f.scale))};
  SDL_RenderSetClipRect(renderer_, &clip);
  scene_->draw();
  ads_->draw(*painter_);
  SDL_RenderPresent(renderer_);
  // For the figures script: when each picture went to the screen, in microseconds.
  static FILE* const frameLog = [] {
    const char* path = std::getenv("WHOSECUP_FRAME_LOG");
    return path && *path ? std::fopen(path, "w") : nullptr;
  }();
  if (frameLog) {
    const double us =
        static_cast<double>(SDL_GetPerformanceCounter()) * 1e6 / static_cast<double>(SDL_GetPerformanceFrequency());
    std::fprintf(frameLog, "%.0f\n", us);
    std::fflush(frameLog);
  }
  painter_->endDraw();
  drawnRevision_ = engine().revision();
  drawnAds_ = ads_->revision();
  settling_ = !painter_->settled();
  exposed_ = settling_;
  ++draws_;
}

// After a frame: while something moves the next deadline is one period on (or a period from
// now, when the loop fell behind or has just woken); otherwise none.
void DesktopBackend::paceFrames() {
  const std::uint64_t now = SDL_GetPerformanceCounter(), period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  if (!engine().wantsFrame())
    nextFrame_ = 0;
  else if (nextFrame_ == 0 || nextFrame_ + period <= now)
    nextFrame_ = now + period;
  else if (nextFrame_ <= now)
    nextFrame_ += period;
}

void DesktopBackend::step() {
  SDL_Event ev;
  clock_->sample();  // a touch goes down at the time it is handled
  while (SDL_PollEvent(&ev)) handle(ev);
  sound_->poll();
  runFrames();
  if (drawNeeded()) draw();
  paceFrames();
}

int DesktopBackend::run(const std::string& firstScene, bool exitAfterFirstDraw) {
  if (window_) {
    SDL_ShowWindow(window_);
    fitFrame();
    noteWindow();
  }
  boot(firstScene);
  draw();
  paceFrames();
  while (!quitRequested()) {
    if (exitAfterFirstDraw && draws_ > 0) break;
    SDL_Event ev;
    const int ms = waitMillis();
    // The thread sleeps in here until input arrives or the time is up.
    if (ms < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, ms)) {
      clock_->sample();  // a touch goes down at the time it is handled
      handle(ev);
      while (SDL_PollEvent(&ev)) handle(ev);
    }
    if (quitRequested()) break;
    sound_->poll();
    runFrames();
    if (drawNeeded()) draw();
    paceFrames();
  }
  // However the loop ended (the close button, Ctrl+Q, Quit, a signal), the game may save
  // first, and the window's size and place are kept for the next start.
  engine().runQuitHooks();
  rememberWindow();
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
