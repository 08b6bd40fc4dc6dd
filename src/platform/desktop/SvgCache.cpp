#include "SvgCache.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>

namespace wc::desktop {

const std::string* SvgCache::source(const std::string& name) {
  auto it = files_.find(name);
  if (it == files_.end()) {
    std::ifstream in(dir_ + "/" + name + ".svg", std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    it = files_.emplace(name, std::move(text)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}

Picture SvgCache::get(const std::string& name, int w, int h, bool fitted) {
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return {};
  return textures_.get(std::make_tuple(name, w, h, fitted), [&]() -> Picture {
    const std::string* svg = source(name);
    if (!svg) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    if (!rw) return {};
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // The raster can come out a pixel larger than asked; it is shrunk to the size shown
    // here, once, as the copy would shrink it on every draw (nearest pixels).
    if (fitted && s && (s->w != w || s->h != h)) {
      SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (fit) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(s, nullptr, fit, nullptr) == 0) {
          SDL_FreeSurface(s);
          s = fit;
        } else {
          SDL_FreeSurface(fit);
        }
      }
    }
    return pictureFromSurface(renderer_, s);
  });
}

}  // namespace wc::desktop
