/*
 * Renders wrapped, centred texts into measured textures, using one open font face per weight that
 * is resized on demand. Lookups go through the texture cache, and only a miss touches the font.
 * The colour's alpha plays no part in the key or the raster, so texts differing only in alpha
 * share a texture.
 */
#include "TextCache.h"

#include <fontconfig/fontconfig.h>
#include <utility>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace wc::desktop {

TextCache::TextCache(SDL_Renderer* r, FontFiles fonts)
    : renderer_(r), regularPath_(std::move(fonts.regular)), boldPath_(std::move(fonts.bold)) {}

TextCache::~TextCache() {
  textures_.clear();
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int px, bool bold) {
  const int i = bold ? 1 : 0;
  // A weight gets one attempt at opening; after a failure every later call returns null without
  // going to the disk again.
  if (!tried_[i]) {
    tried_[i] = true;
    fonts_[i] = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px);
    if (!fonts_[i]) return nullptr;
    TTF_SetFontWrappedAlign(fonts_[i], TTF_WRAPPED_ALIGN_CENTER);
    sizes_[i] = px;
  }
  if (fonts_[i] && sizes_[i] != px) {
    // sizes_ changes only on success, so a failed resize is tried again at the next call. The face
    // is shared: its size holds only until font() is called for the same weight with another size.
    if (TTF_SetFontSize(fonts_[i], px) != 0) return nullptr;
    sizes_[i] = px;
  }
  return fonts_[i];
}

namespace {
// Red 255, green 128, blue 0 packs to 0xff8000.
std::uint32_t packRgb(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }
}  // namespace

const Picture* TextCache::kept(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx) {
  return textures_.find(std::make_tuple(text, px, packRgb(rgb), bold, wrapPx));
}

TextureCache<TextCache::Key>::Found TextCache::closest(const std::string& text, int px, SDL_Color rgb, bool bold,
                                                       const CanvasFit& fit) {
  const std::uint32_t packed = packRgb(rgb);
  // Compared in canvas units: for 30 px at scale 1.5 the em is 20, so a raster of 44 px at scale 2
  // is off by 2. The wrap width is not compared, so the lines of the result may break elsewhere.
  const float em = px / fit.scale;
  auto off = [&](const Key& k, const CanvasFit& f) { return std::abs(std::get<1>(k) / f.scale - em); };
  return textures_.closest(
      [&](const Key& k, const CanvasFit&) {
        return std::get<0>(k) == text && std::get<2>(k) == packed && std::get<3>(k) == bold;
      },
      [&](const Key& a, const CanvasFit& fa, const Key& b, const CanvasFit& fb) { return off(a, fa) < off(b, fb); });
}

const Picture& TextCache::get(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx,
                              const CanvasFit& fit) {
  static const Picture none;
  if (text.empty() || px < 1 || px > 2000) return none;
  return textures_.get(std::make_tuple(text, px, packRgb(rgb), bold, wrapPx), fit, [&]() -> Picture {
    TTF_Font* f = font(px, bold);
    if (!f) return {};
    SDL_Color c{rgb.r, rgb.g, rgb.b, 255};
    // A negative width becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned one.
    return pictureFromSurface(
        renderer_, TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapPx > 0 ? wrapPx : 0)));
  });
}

}  // namespace wc::desktop
