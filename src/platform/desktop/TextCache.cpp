#include "TextCache.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace wc::desktop {

namespace {

// The file of the best installed match for the family and weight, or "" if none.
std::string findFont(const char* family, bool bold) {
  std::string path;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* r) : renderer_(r) {
  // Where Debian puts the two faces; fontconfig, whose configuration takes longer to read
  // than the first picture takes to draw, is asked only when they are not there.
  const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::error_code ec;
  if (std::filesystem::is_regular_file(kRegular, ec) && std::filesystem::is_regular_file(kBold, ec)) {
    regularPath_ = kRegular;
    boldPath_ = kBold;
    return;
  }
  // Only the two file names are needed, so fontconfig is let go at once.
  if (FcInit()) {
    regularPath_ = findFont("DejaVu Sans", false);
    boldPath_ = findFont("DejaVu Sans", true);
    FcFini();
  }
  if (regularPath_.empty()) regularPath_ = kRegular;
  if (boldPath_.empty()) boldPath_ = regularPath_;
}

TextCache::~TextCache() {
  textures_.clear();
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int px, bool bold) {
  const int i = bold ? 1 : 0;
  if (!tried_[i]) {
    tried_[i] = true;
    fonts_[i] = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px);
    if (!fonts_[i]) return nullptr;
    TTF_SetFontWrappedAlign(fonts_[i], TTF_WRAPPED_ALIGN_CENTER);
    sizes_[i] = px;
  }
  if (fonts_[i] && sizes_[i] != px) {
    if (TTF_SetFontSize(fonts_[i], px) != 0) return nullptr;
    sizes_[i] = px;
  }
  return fonts_[i];
}

namespace {
std::uint32_t packRgb(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }
}  // namespace

const Picture* TextCache::kept(const std::string& text, int px, SDL_Color rgb, bool bold, int wrapPx) {
  return textures_.find(std::make_tuple(text, px, packRgb(rgb), bold, wrapPx));
}

TextureCache<TextCache::Key>::Found TextCache::closest(const std::string& text, int px, SDL_Color rgb, bool bold,
                                                       const CanvasFit& fit) {
  const std::uint32_t packed = packRgb(rgb);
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
    return pictureFromSurface(
        renderer_, TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapPx > 0 ? wrapPx : 0)));
  });
}

}  // namespace wc::desktop
