#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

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

  // The text at `px` pixels per em in an opaque colour, wrapped at `wrapPx` (0: only at
  // '\n'); null for an empty text or when no font could be opened.
  Picture get(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx);
  void endDraw() { textures_.endDraw(); }
  void clear() { textures_.clear(); }
  bool hasFont() const { return !regularPath_.empty(); }

 private:
  TTF_Font* font(int px, bool bold);

  SDL_Renderer* renderer_;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  TextureCache<std::tuple<std::string, int, std::uint32_t, bool, int>> textures_;
};

}  // namespace wc::desktop
