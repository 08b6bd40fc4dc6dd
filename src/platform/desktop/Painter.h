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
  void copy(const Picture& p, Vec2 centre, float w, float h, float degrees, Color tint);
  // The shape's triangles, `solid` inside and fading to `clear` at the edge, worked out at
  // `centre` and drawn moved by -`origin` (whole pixels), with the current blend mode.
  void drawRoundedRect(Vec2 centre, float w, float h, float radius, SDL_Color solid, SDL_Color clear, Vec2 origin);

  SDL_Renderer* renderer_;
  CanvasFit fit_;
  SvgCache svgs_;
  TextCache texts_;
  // Rounded rectangles by (width, height, radius, centre, colour).
  TextureCache<std::tuple<float, float, float, float, float, std::uint32_t>> rects_;
};

// A float colour as 8-bit SDL channels (each clamped to 0..1).
inline SDL_Color toSdl(Color c) {
  return SDL_Color{static_cast<Uint8>(Color::channel8(c.r)), static_cast<Uint8>(Color::channel8(c.g)),
                   static_cast<Uint8>(Color::channel8(c.b)), static_cast<Uint8>(Color::channel8(c.a))};
}

}  // namespace wc::desktop
