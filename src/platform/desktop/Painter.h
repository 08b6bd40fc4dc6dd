#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "../Color.h"
#include "../Vec.h"
#include "CanvasFit.h"
#include "SvgCache.h"
#include "TextCache.h"

namespace wc::desktop {

// Draws in output pixels: anti-aliased rounded rectangles, SVG art at its shown size and
// cached texts, tinted and rotated. Positions given to it are centres.
class Painter {
 public:
  Painter(SDL_Renderer* r, const GameData& data) : renderer_(r), svgs_(r, data.artDir), texts_(r, data.fonts) {}

  SDL_Renderer* sdl() const { return renderer_; }
  const CanvasFit& fit() const { return fit_; }
  void setFit(const CanvasFit& f) { fit_ = f; }

  // A filled rectangle of w×h pixels with rounded corners, edges anti-aliased.
  void roundedRect(Vec2 centre, float w, float h, float radius, Color c);
  // SVG art `name` at w×h pixels, tinted; `degrees` turns it counter-clockwise on screen.
  // `scale` stretches the w×h picture when shown (a hop), so no new raster is made for it.
  void svg(const std::string& name, Vec2 centre, float w, float h, float degrees, Color tint, float scale = 1);
  // A text at `px` pixels per em, lines centred, wrapped at `wrapPx` (0: only at '\n').
  void text(const std::string& s, Vec2 centre, float px, bool bold, Color c, float wrapPx, float degrees = 0);

  // Pictures may wait: once a picture being drawn has spent `millis` making new textures,
  // what is still missing is drawn scaled from a raster made for another window size, if
  // there is one, and made in a later picture. Negative: every picture is made in full.
  void setMakeBudget(double millis) { budgetMillis_ = millis; }
  // While the window is being resized, whatever has a stand-in waits, whatever the budget.
  void setWaiting(bool waiting) { waiting_ = waiting; }
  // Called before each picture.
  void beginDraw() {
    made_ = 0;
    spentTicks_ = 0;
    settled_ = true;
  }
  // False when the last picture drew something scaled that a later one will make exactly.
  bool settled() const { return settled_; }

  // Called after each drawn picture, so unused cached textures can go.
  void endDraw() {
    svgs_.endDraw();
    texts_.endDraw();
    rects_.endDraw();
  }
  void clearCaches() {
    svgs_.clear();
    texts_.clear();
    rects_.clear();
  }

 private:
  // The canvas as rasters are made for it: as shown, up to the largest raster scale.
  CanvasFit rasterFit() const;
  // Whether what is missing from the picture being drawn should wait for a later one.
  bool late() const;
  // `make()`, its time counted against the picture's budget.
  template <class Make>
  decltype(auto) timed(Make&& make) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    decltype(auto) made = make();
    spentTicks_ += SDL_GetPerformanceCounter() - t0;
    ++made_;
    return made;
  }
  // A stand-in raster made for the canvas laid out by `was`, drawn where and as large as it
  // would show now; the picture is then not settled.
  void standIn(const Picture& p, const CanvasFit& was, Vec2 centre, float degrees, Color tint);

  void copy(const Picture& p, Vec2 centre, float w, float h, float degrees, Color tint);
  void copyScaled(const Picture& p, const SDL_FRect& dst, Uint8 alpha);
  // A picture kept in parts: its edges, then its middle tile by tile.
  void copyParts(const Picture& p, Vec2 centre, float w, float h, Color tint);
  struct RectShape {
    Vec2 centre;
    float w, h, radius;
    SDL_Color solid, clear;
    Vec2 origin;  // the output pixel of the whole shape's texture's top-left corner
  };
  // The part `part` (in the whole texture's pixels) of a rounded rectangle's texture.
  Picture makeRectPart(const RectShape& s, SDL_Rect part);
  // The shape's triangles, `solid` inside and fading to `clear` at the edge, worked out at
  // `centre` and drawn moved by -`origin` (whole pixels), with the current blend mode.
  void drawRoundedRect(Vec2 centre, float w, float h, float radius, SDL_Color solid, SDL_Color clear, Vec2 origin);

  SDL_Renderer* renderer_;
  CanvasFit fit_;
  SvgCache svgs_;
  TextCache texts_;
  // Rounded rectangles by (width, height, radius, centre, colour).
  using RectKey = std::tuple<float, float, float, float, float, std::uint32_t>;
  TextureCache<RectKey> rects_;
  double budgetMillis_ = -1;
  bool waiting_ = false;
  int made_ = 0;
  Uint64 spentTicks_ = 0;
  bool settled_ = true;
};

// A float colour as 8-bit SDL channels (each clamped to 0..1).
inline SDL_Color toSdl(Color c) {
  return SDL_Color{static_cast<Uint8>(Color::channel8(c.r)), static_cast<Uint8>(Color::channel8(c.g)),
                   static_cast<Uint8>(Color::channel8(c.b)), static_cast<Uint8>(Color::channel8(c.a))};
}

}  // namespace wc::desktop
