#include "TextCache.h"

#include <utility>

namespace wc::desktop {

TextCache::TextCache(SDL_Renderer* r, FontFiles fonts)
    : renderer_(r), regularPath_(std::move(fonts.regular)), boldPath_(std::move(fonts.bold)) {}

TextCache::~TextCache() {
  textures_.clear();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px);
  if (f) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
  fonts_.emplace(key, f);
  return f;
}

Picture TextCache::get(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx) {
  if (text.empty() || px < 1 || px > 2000) return {};
  const std::uint32_t packed = (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
  return textures_.get(std::make_tuple(text, px, packed, bold, wrapPx), [&]() -> Picture {
    TTF_Font* f = font(px, bold);
    if (!f) return {};
    SDL_Color c{rgb.r, rgb.g, rgb.b, 255};
    return pictureFromSurface(
        renderer_, TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapPx > 0 ? wrapPx : 0)));
  });
}

}  // namespace wc::desktop
