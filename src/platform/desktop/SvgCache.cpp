/*
 * Reads SVG files by name and turns them into measured textures of a requested pixel size. A
 * request goes to the texture cache first; on a miss the file's text, itself kept in memory, is
 * rasterised, shrunk if need be and handed over as a surface. Failures are remembered at both
 * levels.
 */
#include "SvgCache.h"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace wc::desktop {

const std::string* SvgCache::source(const std::string& name) {
  auto it = files_.find(name);
  // A missing file is stored as an empty text, so the disk is tried once per name; clear() drops
  // textures but not these texts.
  if (it == files_.end()) {
    std::ifstream in(dir_ + "/" + name + ".svg", std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    it = files_.emplace(name, std::move(text)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}

const Picture* SvgCache::kept(const std::string& name, int w, int h, bool fitted) {
  return textures_.find(std::make_tuple(name, w, h, fitted));
}

TextureCache<SvgCache::Key>::Found SvgCache::closest(const std::string& name, int w, int h, bool fitted,
                                                     const CanvasFit& fit) {
  // Sizes are compared in canvas units: a raster 200 wide made at scale 2 and a request for 150 at
  // scale 1.5 are both 100 wide, so they differ by 0.
  const float cw = w / fit.scale, ch = h / fit.scale;
  auto off = [&](const Key& k, const CanvasFit& f) {
    return std::abs(std::get<1>(k) / f.scale - cw) + std::abs(std::get<2>(k) / f.scale - ch);
  };
  return textures_.closest(
      [&](const Key& k, const CanvasFit&) { return std::get<0>(k) == name && std::get<3>(k) == fitted; },
      [&](const Key& a, const CanvasFit& fa, const Key& b, const CanvasFit& fb) { return off(a, fa) < off(b, fb); });
}

const Picture& SvgCache::get(const std::string& name, int w, int h, bool fitted, const CanvasFit& fit) {
  static const Picture none;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return none;
  return textures_.get(std::make_tuple(name, w, h, fitted), fit, [&]() -> Picture {
    const std::string* svg = source(name);
    if (!svg) return {};
    // The stream reads straight from the text in files_ without copying it, so that text must stay
    // in place until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    if (!rw) return {};
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // The raster can come out a pixel larger than asked; it is shrunk to the size shown
    // here, once, as the copy would shrink it on every draw (nearest pixels).
    if (fitted && s && (s->w != w || s->h != h)) {
      SDL_Surface* shrunk = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (shrunk) {
        // Without this the blit would blend the art onto the clear surface instead of copying its
        // colour and alpha as they are.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(s, nullptr, shrunk, nullptr) == 0) {
          SDL_FreeSurface(s);
          s = shrunk;
        } else {
          SDL_FreeSurface(shrunk);
        }
      }
    }
    // Takes ownership of `s`; a null one from a failed load gives an empty picture.
    return pictureFromSurface(renderer_, s);
  });
}

}  // namespace wc::desktop
