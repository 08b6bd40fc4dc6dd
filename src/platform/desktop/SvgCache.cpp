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

Picture SvgCache::get(const std::string& name, int w, int h) {
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return {};
  return textures_.get(std::make_tuple(name, w, h), [&]() -> Picture {
    const std::string* svg = source(name);
    if (!svg) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    if (!rw) return {};
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return pictureFromSurface(renderer_, s);
  });
}

}  // namespace wc::desktop
