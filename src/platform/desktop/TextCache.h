#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "GameData.h"
#include "TextureCache.h"

namespace wc::desktop {

// Texts rendered with SDL2_ttf in the given font files,
// centred line by line, kept by (string, size, colour, bold, wrap width).
class TextCache {
 public:
  TextCache(SDL_Renderer* r, FontFiles fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  using Key = std::tuple<std::string, int, std::uint32_t, bool, int>;
  // The text at `px` pixels per em in an opaque colour, wrapped at `wrapPx` (0: only at
  // '\n'), for the canvas laid out by `fit`; null for an empty text or when no font could
  // be opened.
  const Picture& get(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx, const CanvasFit& fit);
  // The same if it is kept already.
  const Picture* kept(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx);
  // The kept raster of the same text, colour and weight closest in size on the canvas laid
  // out by `fit`, made for another window size; none if there is none.
  TextureCache<Key>::Found closest(const std::string& text, int px, SDL_Color rgb, bool bold, const CanvasFit& fit);
  void endDraw() { textures_.endDraw(); }
  void clear() { textures_.clear(); }
  bool hasFont() const { return !regularPath_.empty(); }

 private:
  TTF_Font* font(int px, bool bold);

  SDL_Renderer* renderer_;
  std::string regularPath_, boldPath_;
  // One face a weight, set to each size as it is needed: every open face holds its own
  // tables and shaping data, a few hundred kilobytes each.
  TTF_Font* fonts_[2] = {nullptr, nullptr};
  bool tried_[2] = {false, false};
  int sizes_[2] = {0, 0};
  TextureCache<Key> textures_;
};

}  // namespace wc::desktop
