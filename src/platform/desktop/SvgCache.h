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

  using Key = std::tuple<std::string, int, int, bool>;
  // The picture at w×h pixels for the canvas laid out by `fit`, or null when the file is
  // missing or unreadable. `fitted`: shrunk to w×h exactly when the raster comes out larger.
  const Picture& get(const std::string& name, int w, int h, bool fitted, const CanvasFit& fit);
  // The picture at w×h pixels if it is kept already.
  const Picture* kept(const std::string& name, int w, int h, bool fitted);
  // The kept raster of the same art closest to the size w×h has on the canvas laid out by
  // `fit`, made for another window size; none if there is none.
  TextureCache<Key>::Found closest(const std::string& name, int w, int h, bool fitted, const CanvasFit& fit);
  void endDraw() { textures_.endDraw(); }
  void clear() { textures_.clear(); }

 private:
  const std::string* source(const std::string& name);

  SDL_Renderer* renderer_;
  std::string dir_;
  std::map<std::string, std::string> files_;  // file text by name; empty when missing
  TextureCache<Key> textures_;
};

}  // namespace wc::desktop
