#pragma once
// The desktop shell: an SDL2 window (or an off-screen surface for tests), the desktop
// services, input and the event-driven loop. Only the program's main joins it to the game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "../Engine.h"
#include "CanvasFit.h"
#include "GameData.h"
#include "WindowPlace.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace wc::desktop {

class SdlClock;
class DeviceRandom;
class DesktopSystem;
class DesktopSound;
class HouseAds;
class Painter;
class SceneRenderer;
}  // namespace wc::desktop
namespace wc::net {
class WebSocketLink;
}
namespace wc::desktop {

struct WindowOptions {
  // Window points, portrait like a phone; 0 fits the screen (or takes the size and place the
  // player left the window at, kept in the pref "window").
  int width = 0;
  int height = 0;
  bool accelerated = false;     // through the GPU driver instead of SDL's software renderer
  const char* title = nullptr;  // the game's title (BuildInfo.h) unless set
};

class DesktopBackend {
 public:
  DesktopBackend();
  ~DesktopBackend();
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  // Opens a resizable, high-DPI aware window. False (a one-line reason on stderr) if there is
  // no display, the art or fonts are missing, or no window can be made.
  bool openWindow(const WindowOptions& options);
  // Draws into an off-screen w×h surface with the software renderer instead (tests); the
  // same lookup of art and fonts.
  bool openOffscreen(int w, int h);

  // Installs the desktop services in the engine and starts `firstScene`.
  void boot(const std::string& firstScene);
  // Runs the loop until the game or the user quits; the program's exit status.
  // With `exitAfterFirstDraw` it ends once the first picture is shown (start-up timing).
  int run(const std::string& firstScene, bool exitAfterFirstDraw = false);
  // One loop pass without waiting: pending events, a frame (and the starts it causes),
  // and a picture if anything changed.
  void step();
  // Draws the current scene and adverts now.
  void draw();

  // Resizes the window and waits (up to a second) until drawing sees the new size.
  bool resizeWindow(int w, int h);
  // False while the picture shown has parts drawn scaled from another window size.
  bool settled() const { return !settling_; }
  // See Painter::setMakeBudget; windows start with a frame's share, off-screen with none.
  void setMakeBudget(double millis);

  // The colour shown at a canvas point, off-screen only.
  Color32 pixelAtCanvas(Vec2 canvas) const;
  // Saves the off-screen picture as a PNG file (for looking at what a test saw).
  bool savePicture(const std::string& path) const;
  CanvasFit fit() const;
  HouseAds& ads() { return *ads_; }
  DesktopSound& sound() { return *sound_; }
  bool quitRequested() const;
  std::uint64_t drawCount() const { return draws_; }
  // F11: the whole screen, or the window as it was.
  void toggleFullscreen();

 private:
  bool findData();
  bool initSdl();
  void makeStores();
  void makeServices();
  void handle(const SDL_Event& ev);
  void key(const SDL_KeyboardEvent& k);
  // The window's first size and place: the one left last time, or one that fits the screen.
  WindowBox firstPlace(const WindowOptions& o) const;
  // Once shown, the window manager's frame is known: a window that does not fit with it is
  // placed again.
  void fitFrame();
  // The size and place the window has while it is neither full-screen nor maximised.
  void noteWindow();
  void rememberWindow();
  void pointerDown(float outX, float outY, int pointer);
  void pointerMove(float outX, float outY);
  // Output pixels per window point (high-DPI displays have more than one).
  void windowToOutput(float& x, float& y) const;
  int waitMillis() const;
  void runFrames();
  bool drawNeeded() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool sdlUp_ = false;
  GameData data_;
  std::unique_ptr<SdlClock> clock_;
  std::unique_ptr<DeviceRandom> random_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<SaveStore> saves_;
  std::unique_ptr<SaveStore> statistics_;
  std::unique_ptr<HouseAds> ads_;
  std::unique_ptr<DesktopSystem> system_;
  std::unique_ptr<DesktopSound> sound_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<net::WebSocketLink> link_;
  bool exposed_ = true;  // the window needs a picture whatever the engine says
  bool closed_ = false;
  bool settling_ = false;        // the last picture showed some things scaled from another size
  bool resizing_ = false;        // the window changed size lately
  bool software_ = false;        // the renderer draws into the window's own surface
  std::uint32_t resizedAt_ = 0;  // SDL ticks
  std::uint64_t drawnRevision_ = 0;
  std::uint64_t drawnAds_ = ~std::uint64_t{0};
  std::uint64_t drawnScene_ = 0;  // the engine's scene loads at the last picture
  std::uint64_t draws_ = 0;
  // While something moves, frames fall on a grid of deadlines 1/60 s apart (performance-counter
  // ticks), so a frame's own work does not push the next one later.
  std::uint64_t nextFrame_ = 0;
  void paceFrames();
  std::optional<WindowBox> normal_;  // the window's inside, as the player left it
  bool fitted_ = false;              // placed by the game, not remembered
};

}  // namespace wc::desktop
