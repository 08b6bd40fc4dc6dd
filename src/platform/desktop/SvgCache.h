#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "TextureCache.h"

namespace wc::desktop {

// SVG art from the asset folder, rasterised at the exact pixel size it is shown at, so it
// stays crisp at any scale; kept by (name, width, height).
class SvgCache {
 public:
  SvgCache(SDL_Renderer* r, std::string assetDir) : renderer_(r), dir_(std::move(assetDir)) {}

  // The picture at w×h pixels, or null when the file is missing or unreadable.
  // `fitted`: shrunk to w×h exactly when the raster comes out larger.
  Picture get(const std::string& name, int w, int h, bool fitted);
  void endDraw() { textures_.endDraw(); }
  void clear() { textures_.clear(); }

 private:
  const std::string* source(const std::string& name);

  SDL_Renderer* renderer_;
  std::string dir_;
  std::map<std::string, std::string> files_;  // file text by name; empty when missing
  TextureCache<std::tuple<std::string, int, int, bool>> textures_;
};

}  // namespace wc::desktop
