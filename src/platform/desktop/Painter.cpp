#include "Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace wc::desktop {

namespace {
constexpr float kPi = 3.14159265358979f;
// Rectangles of this many pixels or more are kept as their edges and a tile of their colour.
constexpr long kPartedPixels = 128 * 128;
// Art and texts are made at most at the design canvas's own size and shown larger scaled, so
// that what the caches hold beyond the framebuffer stays bounded at any window size.
constexpr float kMaxRasterScale = 1.0f;
}  // namespace

void Painter::roundedRect(Vec2 centre, float w, float h, float radius, Color c) {
  if (w <= 0 || h <= 0) return;
  const SDL_Color solid = toSdl(c);
  if (solid.a == 0) return;
  SDL_Color clear = solid;
  clear.a = 0;
  // The shape is drawn once into a texture that covers it on whole pixels, its corners
  // worked out where it is shown and moved by whole pixels, and copied from then on: the
  // same pixels, but the software renderer's triangles are slow and its copies fast.
  const float x0 = std::floor(centre.x - w / 2 - 1), y0 = std::floor(centre.y - h / 2 - 1);
  const int tw = static_cast<int>(std::ceil(centre.x + w / 2 + 1) - x0);
  const int th = static_cast<int>(std::ceil(centre.y + h / 2 + 1) - y0);
  const std::uint32_t rgba =
      (std::uint32_t{solid.r} << 24) | (std::uint32_t{solid.g} << 16) | (std::uint32_t{solid.b} << 8) | solid.a;
  const RectKey key = std::make_tuple(w, h, radius, centre.x, centre.y, rgba);
  const Picture* kept = rects_.find(key);
  if (!kept && late()) {
    // The same rectangle kept from another window size: where it lay on the canvas then.
    auto onCanvas = [](const RectKey& k, const CanvasFit& f) {
      return std::array<float, 4>{(std::get<3>(k) - f.left) / f.scale, (std::get<4>(k) - f.top) / f.scale,
                                  std::get<0>(k) / f.scale, std::get<1>(k) / f.scale};
    };
    const std::array<float, 4> want = onCanvas(key, fit_);
    auto off = [&](const RectKey& k, const CanvasFit& f) {
      const std::array<float, 4> at = onCanvas(k, f);
      float d = 0;
      for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(at[i] - want[i]));
      return d;
    };
    auto found =
        rects_.closest([&](const RectKey& k, const CanvasFit& f) { return std::get<5>(k) == rgba && off(k, f) < 4; },
                       [&](const RectKey& a, const CanvasFit& fa, const RectKey& b, const CanvasFit& fb) {
                         return off(a, fa) < off(b, fb);
                       });
    if (found) {
      const RectKey& k = *found.key;
      const CanvasFit& f = found.fit;
      // The old texture's middle, moved from the old layout to this one.
      const float ox = std::floor(std::get<3>(k) - std::get<0>(k) / 2 - 1) + found.picture->w / 2.0f;
      const float oy = std::floor(std::get<4>(k) - std::get<1>(k) / 2 - 1) + found.picture->h / 2.0f;
      standIn(*found.picture, f, fit_.toOutput({(ox - f.left) / f.scale, (oy - f.top) / f.scale}), 0, Color::white());
      return;
    }
  }
  const Picture& pic = kept ? *kept : timed([&]() -> const Picture& {
    return rects_.get(key, fit_, [&]() -> Picture {
      if (tw > 8192 || th > 8192) return {};
      const int e = static_cast<int>(std::ceil(std::clamp(radius, 1.0f, std::min(w, h) / 2))) + 3;
      const RectShape shape{centre, w, h, radius, solid, clear, {x0, y0}};
      if (static_cast<long>(tw) * th < kPartedPixels || tw <= 2 * e + 8 || th <= 2 * e + 8) {
        Picture whole = makeRectPart(shape, {0, 0, tw, th});
        return whole;
      }
      // Large: only the edges (the corners' radius and a few pixels) are made; inside them
      // every pixel is the colour itself, copied from a small tile of it.
      Picture made;
      made.w = tw;
      made.h = th;
      for (const SDL_Rect& r : {SDL_Rect{0, 0, tw, e}, SDL_Rect{0, th - e, tw, e}, SDL_Rect{0, e, e, th - 2 * e},
                                SDL_Rect{tw - e, e, e, th - 2 * e}}) {
        Picture part = makeRectPart(shape, r);
        if (!part) {
          destroyPicture(made);
          return {};
        }
        made.redraw.insert(made.redraw.end(), part.redraw.begin(), part.redraw.end());
        part.redraw.clear();
        made.parts.push_back(std::move(part));
      }
      made.fill = {e, e, tw - 2 * e, th - 2 * e};
      made.tileW = std::min(made.fill.w, 256);
      made.tileH = std::min(made.fill.h, 32);
      made.tile =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, made.tileW, made.tileH);
      const std::uint32_t pixel =
          (std::uint32_t{solid.a} << 24) | (std::uint32_t{solid.r} << 16) | (std::uint32_t{solid.g} << 8) | solid.b;
      const std::vector<std::uint32_t> px(static_cast<std::size_t>(made.tileW) * made.tileH, pixel);
      if (!made.tile || SDL_UpdateTexture(made.tile, nullptr, px.data(), made.tileW * 4) != 0) {
        destroyPicture(made);
        return {};
      }
      if (solid.a == 255) made.solid = made.fill;
      return made;
    });
  });
  if (!pic) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawRoundedRect(centre, w, h, radius, solid, clear, {0, 0});
    return;
  }
  copy(pic, {x0 + tw / 2.0f, y0 + th / 2.0f}, static_cast<float>(tw), static_cast<float>(th), 0, Color::white());
  if (pic.redraw.empty()) return;
  SDL_Rect clip{0, 0, 0, 0};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const SDL_Point& at : pic.redraw) {
    SDL_Rect one{at.x, at.y, 1, 1};
    if (clipped && !SDL_IntersectRect(&one, &clip, &one)) continue;
    SDL_RenderSetClipRect(renderer_, &one);
    drawRoundedRect(centre, w, h, radius, solid, clear, {0, 0});
  }
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

Picture Painter::makeRectPart(const RectShape& s, SDL_Rect part) {
  const int tw = part.w, th = part.h;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
  if (!tex) return {};
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  if (SDL_SetRenderTarget(renderer_, tex) != 0) {
    SDL_DestroyTexture(tex);
    return {};
  }
  const float ox = s.origin.x + part.x, oy = s.origin.y + part.y;
  const std::size_t n = static_cast<std::size_t>(tw) * th;
  auto pass = [&](SDL_BlendMode mode, SDL_Color in, SDL_Color out) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawRoundedRect(s.centre, s.w, s.h, s.radius, in, out, {ox, oy});
  };
  // Written, not blended, the texture holds the colour with the coverage as alpha, and
  // blending the copy is blending the shape, except where triangles overlap: there the
  // screen is blended more than once. Adding 1 to red a write counts them (the edge's
  // blue differs only so that the same triangles as in the picture are shaded ones).
  std::vector<std::uint32_t> pixels(n);
  std::vector<bool> twice(n);
  pass(SDL_BLENDMODE_ADD, SDL_Color{1, 1, 1, 255}, SDL_Color{1, 1, 2, 255});
  bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), tw * 4) == 0;
  for (std::size_t i = 0; read && i < n; ++i) twice[i] = ((pixels[i] >> 16) & 255) >= 2;
  pass(SDL_BLENDMODE_NONE, s.solid, s.clear);
  read = read && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), tw * 4) == 0;
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!read) {
    SDL_DestroyTexture(tex);
    return {};
  }
  // Pixels written twice that are not left opaque are drawn from the triangles each time,
  // and left clear in the texture.
  std::vector<SDL_Point> redraw;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * tw + x;
      if (twice[i] && (pixels[i] >> 24) != 255) {
        pixels[i] = 0;
        redraw.push_back({static_cast<int>(ox) + x, static_cast<int>(oy) + y});
      }
    }
  if (!redraw.empty()) SDL_UpdateTexture(tex, nullptr, pixels.data(), tw * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  Picture made = measurePicture(tw, th, pixels.data(), tw * 4);
  made.texture = tex;
  made.at = {part.x, part.y};
  made.redraw = std::move(redraw);
  return made;
}

void Painter::copyParts(const Picture& p, Vec2 centre, float w, float h, Color tint) {
  const float kx = w / static_cast<float>(p.w), ky = h / static_cast<float>(p.h);
  const float left = centre.x - w / 2, top = centre.y - h / 2;
  for (const Picture& part : p.parts)
    copy(part, {left + (part.at.x + part.w / 2.0f) * kx, top + (part.at.y + part.h / 2.0f) * ky}, part.w * kx,
         part.h * ky, 0, tint);
  const SDL_Color c = toSdl(tint);
  SDL_Texture* t = p.tile;
  if (!t || c.a == 0) return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, p.solid.w > 0 && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect f = p.fill;
  if (kx != 1 || ky != 1 || left != std::floor(left) || top != std::floor(top)) {
    const SDL_FRect dst{left + f.x * kx, top + f.y * ky, f.w * kx, f.h * ky};
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return;
  }
  // Tile by tile, each pixel copied one to one as from a texture of the whole shape.
  const int x = static_cast<int>(left) + f.x, y = static_cast<int>(top) + f.y;
  for (int dy = 0; dy < f.h; dy += p.tileH)
    for (int dx = 0; dx < f.w; dx += p.tileW) {
      const SDL_Rect src{0, 0, std::min(p.tileW, f.w - dx), std::min(p.tileH, f.h - dy)};
      const SDL_Rect to{x + dx, y + dy, src.w, src.h};
      SDL_RenderCopy(renderer_, t, &src, &to);
    }
}

void Painter::drawRoundedRect(Vec2 centre, float w, float h, float radius, SDL_Color solid, SDL_Color clear,
                              Vec2 origin) {
  // The outline runs along corner arcs of radius rc; the solid part ends half a pixel
  // inside it and a fringe fading to nothing reaches half a pixel outside, which is the
  // edge anti-aliasing the software renderer does not do by itself.
  const float rc = std::clamp(radius, 1.0f, std::min(w, h) / 2);
  const int seg = std::clamp(static_cast<int>(rc / 2), 3, 24);
  const float cx[4] = {centre.x + w / 2 - rc, centre.x - w / 2 + rc, centre.x - w / 2 + rc, centre.x + w / 2 - rc};
  const float cy[4] = {centre.y - h / 2 + rc, centre.y - h / 2 + rc, centre.y + h / 2 - rc, centre.y + h / 2 - rc};
  std::vector<SDL_FPoint> dir;
  std::vector<int> corner;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= seg; ++i) {
      // Corners in turn: top right, top left, bottom left, bottom right (y points down).
      const float a = (k * 90.0f + 90.0f * i / seg) * kPi / 180.0f;
      dir.push_back({std::cos(a), -std::sin(a)});
      corner.push_back(k);
    }
  const int n = static_cast<int>(dir.size());
  std::vector<SDL_Vertex> v;
  v.reserve(1 + 2 * n);
  v.push_back({{centre.x, centre.y}, solid, {0, 0}});
  const float inner = std::max(rc - 0.5f, 0.0f), outer = rc + 0.5f;
  for (int i = 0; i < n; ++i) {
    const float px = cx[corner[i]], py = cy[corner[i]];
    v.push_back({{px + dir[i].x * inner, py + dir[i].y * inner}, solid, {0, 0}});
    v.push_back({{px + dir[i].x * outer, py + dir[i].y * outer}, clear, {0, 0}});
  }
  std::vector<int> idx;
  idx.reserve(9 * n);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int in0 = 1 + 2 * i, out0 = in0 + 1, in1 = 1 + 2 * j, out1 = in1 + 1;
    idx.insert(idx.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
  }
  // Whole pixels apart, so each corner moves exactly.
  for (SDL_Vertex& p : v) p.position = {p.position.x - origin.x, p.position.y - origin.y};
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

bool Painter::late() const {
  if (budgetMillis_ < 0) return false;
  if (waiting_) return true;
  if (made_ == 0) return false;
  return static_cast<double>(spentTicks_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()) >=
         budgetMillis_;
}

void Painter::standIn(const Picture& p, const CanvasFit& was, Vec2 centre, float degrees, Color tint) {
  const float k = fit_.scale / was.scale;
  copy(p, centre, p.w * k, p.h * k, degrees, tint);
  settled_ = false;
}

// Drawn stretched (a stand-in while the window changes size, or a picture between sizes):
// an opaque middle is copied as it is, which is many times faster than blending it, and only
// the rest is blended.
void Painter::copyScaled(const Picture& p, const SDL_FRect& dst, Uint8 alpha) {
  SDL_Texture* t = p.texture;
  const float kx = dst.w / static_cast<float>(p.w), ky = dst.h / static_cast<float>(p.h);
  auto part = [&](SDL_Rect src, SDL_BlendMode mode) {
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureBlendMode(t, mode);
    const SDL_FRect to{dst.x + src.x * kx, dst.y + src.y * ky, src.w * kx, src.h * ky};
    SDL_RenderCopyF(renderer_, t, &src, &to);
  };
  // Only where the picture is not clear (a text's raster is as wide as its box).
  const SDL_Rect k = p.content.w > 0 && p.content.h > 0 ? p.content : SDL_Rect{0, 0, p.w, p.h};
  const SDL_Rect s = p.solid;
  if (alpha < 255 || s.w <= 0 || s.h <= 0) {
    part(k, SDL_BLENDMODE_BLEND);
    return;
  }
  part(s, SDL_BLENDMODE_NONE);
  part({k.x, k.y, k.w, s.y - k.y}, SDL_BLENDMODE_BLEND);                    // above
  part({k.x, s.y + s.h, k.w, k.y + k.h - s.y - s.h}, SDL_BLENDMODE_BLEND);  // below
  part({k.x, s.y, s.x - k.x, s.h}, SDL_BLENDMODE_BLEND);                    // left
  part({s.x + s.w, s.y, k.x + k.w - s.x - s.w, s.h}, SDL_BLENDMODE_BLEND);  // right
}

void Painter::copy(const Picture& p, Vec2 centre, float w, float h, float degrees, Color tint) {
  if (!p.parts.empty()) {
    copyParts(p, centre, w, h, tint);
    return;
  }
  const SDL_Color c = toSdl(tint);
  SDL_Texture* t = p.texture;
  if (!t || c.a == 0) return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // SDL turns clockwise for a positive angle on a y-down screen; the game's angles turn
  // counter-clockwise, as on a y-up world.
  if (degrees != 0) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -static_cast<double>(degrees), nullptr, SDL_FLIP_NONE);
    return;
  }
  if (w != static_cast<float>(p.w) || h != static_cast<float>(p.h) || dst.x != std::floor(dst.x) ||
      dst.y != std::floor(dst.y)) {
    copyScaled(p, dst, c.a);
    return;
  }
  // One to one on whole pixels: the clear margin would leave the screen as it is, and the
  // opaque middle replaces it whatever the blending, so only the rest is blended.
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  auto part = [&](SDL_Rect src, SDL_BlendMode mode) {
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureBlendMode(t, mode);
    const SDL_Rect to{x + src.x, y + src.y, src.w, src.h};
    SDL_RenderCopy(renderer_, t, &src, &to);
  };
  const SDL_Rect k = p.content, s = p.solid;
  if (c.a < 255 || s.w <= 0 || s.h <= 0) {
    if (p.bands.empty()) part(k, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& b : p.bands) part(b, SDL_BLENDMODE_BLEND);
    return;
  }
  part(s, SDL_BLENDMODE_NONE);
  part({k.x, k.y, k.w, s.y - k.y}, SDL_BLENDMODE_BLEND);                    // above
  part({k.x, s.y + s.h, k.w, k.y + k.h - s.y - s.h}, SDL_BLENDMODE_BLEND);  // below
  part({k.x, s.y, s.x - k.x, s.h}, SDL_BLENDMODE_BLEND);                    // left
  part({s.x + s.w, s.y, k.x + k.w - s.x - s.w, s.h}, SDL_BLENDMODE_BLEND);  // right
}

CanvasFit Painter::rasterFit() const {
  CanvasFit f = fit_;
  f.scale = std::min(f.scale, kMaxRasterScale);
  return f;
}

void Painter::svg(const std::string& name, Vec2 centre, float w, float h, float degrees, Color tint, float scale) {
  // The edges are rounded to whole pixels rather than the size, so pictures that meet in
  // the world (the ticks of the cross) meet on screen without a seam, and each raster is
  // shown one to one, as sharp as drawn (up to the largest raster scale).
  const float l = std::round(centre.x - w / 2), r = std::round(centre.x + w / 2);
  const float t = std::round(centre.y - h / 2), b = std::round(centre.y + h / 2);
  const CanvasFit rf = rasterFit();
  const float k = rf.scale / fit_.scale;
  const int pw = static_cast<int>(std::lround((r - l) * k)), ph = static_cast<int>(std::lround((b - t) * k));
  const SDL_Color c = toSdl(tint);
  const bool tinted = (c.r & c.g & c.b) != 255 && degrees == 0;
  const Vec2 at{(l + r) / 2, (t + b) / 2};
  const Picture* kept = svgs_.kept(name, pw, ph, tinted);
  if (!kept && late()) {
    if (auto found = svgs_.closest(name, pw, ph, tinted, rf)) {
      standIn(*found.picture, found.fit, at, degrees, tint);
      return;
    }
  }
  const Picture& p = kept ? *kept : timed([&]() -> const Picture& { return svgs_.get(name, pw, ph, tinted, rf); });
  if (scale != 1) {  // a hop's lift: the same raster, shown larger
    copy(p, centre, (r - l) * scale, (b - t) * scale, degrees, tint);
    return;
  }
  copy(p, at, r - l, b - t, degrees, tint);
}

void Painter::text(const std::string& s, Vec2 centre, float px, bool bold, Color c, float wrapPx, float degrees) {
  const SDL_Color rgb = toSdl(c);
  const CanvasFit rf = rasterFit();
  const float k = rf.scale / fit_.scale;
  const int size = static_cast<int>(std::lround(px * k));
  const int wrap = static_cast<int>(std::lround(std::max(wrapPx, 0.0f) * k));
  const Picture* kept = texts_.kept(s, size, rgb, bold, wrap);
  if (!kept && late()) {
    if (auto found = texts_.closest(s, size, rgb, bold, rf)) {
      standIn(*found.picture, found.fit, centre, degrees, Color{1, 1, 1, c.a});
      return;
    }
  }
  const Picture& t = kept ? *kept : timed([&]() -> const Picture& { return texts_.get(s, size, rgb, bold, wrap, rf); });
  if (!t) return;
  const float w = t.w / k, h = t.h / k;
  Vec2 at{std::round(centre.x - w / 2.0f) + w / 2.0f, std::round(centre.y - h / 2.0f) + h / 2.0f};
  copy(t, at, w, h, degrees, Color{1, 1, 1, c.a});
}

}  // namespace wc::desktop
