#include "WindowPlace.h"

#include <algorithm>

namespace wc::desktop {

namespace {

// How much of two boxes overlap, in square points.
long long overlap(const WindowBox& a, const WindowBox& b) {
  const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// `inside` (the window's inside) moved so that it and its frame lie within `area`; the
// top-left corner wins when the area is too small for it.
WindowBox within(WindowBox inside, const WindowBox& area, const WindowFrame& f) {
  const int outerW = inside.w + f.left + f.right, outerH = inside.h + f.top + f.bottom;
  int outerX = std::min(inside.x - f.left, area.x + area.w - outerW);
  int outerY = std::min(inside.y - f.top, area.y + area.h - outerH);
  outerX = std::max(outerX, area.x);
  outerY = std::max(outerY, area.y);
  inside.x = outerX + f.left;
  inside.y = outerY + f.top;
  return inside;
}

}  // namespace

WindowBox placeWindow(const std::vector<WindowBox>& usable, const std::optional<WindowBox>& remembered,
                      const WindowFrame& f) {
  if (usable.empty()) return remembered.value_or(WindowBox{0, 0, kWindowW, kWindowH});
  const auto room = [&f](const WindowBox& area) {
    return WindowBox{0, 0, std::max(area.w - f.left - f.right, kWindowMin),
                     std::max(area.h - f.top - f.bottom, kWindowMin)};
  };
  if (remembered && remembered->w >= kWindowMin && remembered->h >= kWindowMin) {
    // The screen it was on is the one that holds most of it.
    const WindowBox* best = nullptr;
    long long most = 0;
    for (const WindowBox& area : usable)
      if (const long long o = overlap(*remembered, area); o > most) {
        most = o;
        best = &area;
      }
    // Left on a screen that has gone: the same size, in the middle of the main one.
    const WindowBox& area = best ? *best : usable.front();
    const WindowBox r = room(area);
    WindowBox b = *remembered;
    if (b.w > r.w || b.h > r.h) {
      // Too large for the screen now: as large as fits, in the same shape.
      const double k = std::min(static_cast<double>(r.w) / b.w, static_cast<double>(r.h) / b.h);
      b.w = std::max(static_cast<int>(b.w * k), kWindowMin);
      b.h = std::max(static_cast<int>(b.h * k), kWindowMin);
    }
    if (!best) {
      b.x = area.x + f.left + (r.w - b.w) / 2;
      b.y = area.y + f.top + (r.h - b.h) / 2;
    }
    return within(b, area, f);
  }
  const WindowBox& area = usable.front();
  const WindowBox r = room(area);
  // 9:16, the largest that fits, never above the phone-sized first window.
  int h = std::min({kWindowH, r.h, r.w * 16 / 9});
  int w = h * 9 / 16;
  h = w * 16 / 9;
  w = std::max(w, kWindowMin);
  h = std::max(h, kWindowMin);
  WindowBox b{0, 0, w, h};
  b.x = area.x + f.left + (r.w - w) / 2;
  b.y = area.y + f.top + (r.h - h) / 2;
  return within(b, area, f);
}

std::optional<WindowBox> windowFromPref(const std::vector<int>& v) {
  if (v.size() != 4 || v[0] < kWindowMin || v[1] < kWindowMin || v[0] > 8192 || v[1] > 8192) return std::nullopt;
  // A place far beyond any screen is no place a window was left at.
  if (v[2] < -65536 || v[2] > 65536 || v[3] < -65536 || v[3] > 65536) return std::nullopt;
  return WindowBox{v[2], v[3], v[0], v[1]};
}

std::vector<int> windowToPref(const WindowBox& b) { return {b.w, b.h, b.x, b.y}; }

}  // namespace wc::desktop
