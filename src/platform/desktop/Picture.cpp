#include "Picture.h"

#include <cstdint>

namespace wc::desktop {

std::size_t pictureBytes(const Picture& p) {
  std::size_t n = p.texture ? static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4 : 0;
  if (p.tile) n += static_cast<std::size_t>(p.tileW) * static_cast<std::size_t>(p.tileH) * 4;
  for (const Picture& part : p.parts) n += pictureBytes(part);
  return n;
}

void destroyPicture(Picture& p) {
  if (p.texture) SDL_DestroyTexture(p.texture);
  if (p.tile) SDL_DestroyTexture(p.tile);
  for (Picture& part : p.parts) destroyPicture(part);
  p = Picture{};
}

Picture measurePicture(int w, int h, const void* pixels, int pitch) {
  Picture p;
  p.w = w;
  p.h = h;
  p.content = {0, 0, w, h};
  if (!pixels || w <= 0 || h <= 0) return p;
  const auto* base = static_cast<const std::uint8_t*>(pixels);
  auto alpha = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(base + y * pitch)[x] >> 24; };

  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) != 0) {
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        y1 = y;
      }
  if (x1 < 0) {
    p.content = {0, 0, 0, 0};
    return p;
  }
  p.content = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};

  // Each row's span of pixels that are not clear, gathered into bands: a row joins the band
  // above while the clear pixels the band would copy in vain stay fewer than the cost of
  // another copy (about as long as a few hundred pixels take to blend).
  constexpr long kCopyCost = 256;
  SDL_Rect band{0, 0, 0, 0};
  long bandPixels = 0;  // of the band's rows' own spans
  for (int y = y0; y <= y1; ++y) {
    int a = x1 + 1, z = x0 - 1;
    for (int x = x0; x <= x1; ++x)
      if (alpha(x, y) != 0) {
        if (a > x1) a = x;
        z = x;
      }
    if (z < a) {  // a clear row ends the band
      if (band.h > 0) p.bands.push_back(band);
      band = {0, 0, 0, 0};
      continue;
    }
    const long span = z - a + 1;
    if (band.h > 0) {
      const int l = band.x < a ? band.x : a, r = band.x + band.w - 1 > z ? band.x + band.w - 1 : z;
      if (long{r - l + 1} * (band.h + 1) - (bandPixels + span) <= kCopyCost) {
        band = {l, band.y, r - l + 1, band.h + 1};
        bandPixels += span;
        continue;
      }
      p.bands.push_back(band);
    }
    band = {a, y, z - a + 1, 1};
    bandPixels = span;
  }
  if (band.h > 0) p.bands.push_back(band);

  // The solid part: the content shrunk from each side whose edge is not all opaque, then
  // checked whole (a hole inside would not show at the edges).
  int l = x0, top = y0, r = x1, b = y1;
  auto rowOpaque = [&](int y) {
    for (int x = l; x <= r; ++x)
      if (alpha(x, y) != 255) return false;
    return true;
  };
  auto colOpaque = [&](int x) {
    for (int y = top; y <= b; ++y)
      if (alpha(x, y) != 255) return false;
    return true;
  };
  for (bool moved = true; moved && l <= r && top <= b;) {
    moved = false;
    if (!rowOpaque(top)) ++top, moved = true;
    if (top > b) break;
    if (!rowOpaque(b)) --b, moved = true;
    if (top > b) break;
    if (!colOpaque(l)) ++l, moved = true;
    if (l > r) break;
    if (!colOpaque(r)) --r, moved = true;
  }
  if (l > r || top > b) return p;
  for (int y = top; y <= b; ++y)
    for (int x = l; x <= r; ++x)
      if (alpha(x, y) != 255) return p;
  p.solid = {l, top, r - l + 1, b - top + 1};
  return p;
}

Picture pictureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return {};
  // Measured first, so that at no time more than two copies of the pixels are held. Any
  // 32-bit layout with alpha in the top byte is read as it is.
  Picture p;
  const bool alphaOnTop = s->format->BytesPerPixel == 4 && s->format->Amask == 0xff000000u;
  SDL_Surface* argb = alphaOnTop ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) {
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    p = measurePicture(argb->w, argb->h, argb->pixels, argb->pitch);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
  } else {
    p = measurePicture(s->w, s->h, nullptr, 0);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (!t) return {};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  p.texture = t;
  return p;
}

}  // namespace wc::desktop
