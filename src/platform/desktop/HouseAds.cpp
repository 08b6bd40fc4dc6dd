#include "HouseAds.h"

#include <algorithm>

#include "../Engine.h"
#include "../OwnWords.h"

namespace wc::desktop {

namespace {
const Color kStrip{0.98f, 0.76f, 0.25f, 1};
const Color kStripInk{0.12f, 0.10f, 0.08f, 1};
const Color kShade{0.02f, 0.02f, 0.04f, 0.82f};
const Color kCard{0.16f, 0.17f, 0.22f, 1};
const Color kInk{0.96f, 0.95f, 0.92f, 1};
const Color kDim{0.70f, 0.72f, 0.78f, 1};
}  // namespace

void HouseAds::showBanner() {
  banner_ = true;
  // The next load changes the engine's count, so the banner lapses without anyone clearing
  // banner_.
  bannerScene_ = engine().sceneLoads();
  ++revision_;
}

void HouseAds::showInterstitial() {
  if (!cap_.allow(engine().nowMicros())) return;
  if (!interstitial_) engine().pointerLeave();  // nothing stays hovered under the advert
  interstitial_ = true;
  ++revision_;
}

bool HouseAds::bannerShown() const { return banner_ && bannerScene_ == engine().sceneLoads(); }

bool HouseAds::takesBack() {
  if (!interstitial_) return false;
  interstitial_ = false;
  ++revision_;
  return true;
}

Vec2 HouseAds::Card::at(Vec2 p) const {
  return {centre.x + (p.x - kCanvasW / 2) * scale, centre.y + (p.y - kCanvasH / 2) * scale};
}

HouseAds::Card HouseAds::card(const View& view) {
  const float sx = view.size.x / kCanvasW, sy = view.size.y / kCanvasH;
  return {view.centre(), sx < sy ? sx : sy};
}

bool HouseAds::takesPointerDown(Vec2 c, const View& view) {
  if (interstitial_) {
    const Card k = card(view);
    const Vec2 close = k.at(kClose);
    const float dx = c.x - close.x, dy = c.y - close.y, r = (kCloseR + 16) * k.scale;
    // A little more than the drawn circle, as fingers are blunt.
    if (dx * dx + dy * dy <= r * r) {
      interstitial_ = false;
      ++revision_;
    }
    return true;
  }
  return bannerShown() && c.y >= view.bottom() - kBannerH && c.x >= bannerLeft(view);
}

// The scene says where the strip begins (in landscape beside the board, under the status
// and buttons); else it runs the whole width.
float HouseAds::bannerLeft(const View& view) {
  const Scene* s = engine().scene();
  return s && s->bannerLeft ? *s->bannerLeft : view.origin.x;
}

void HouseAds::draw(Painter& p) const {
  const CanvasFit& f = p.fit();
  const View& v = f.view;
  const float s = f.scale;
  if (bannerShown()) {
    const float y = v.bottom() - kBannerH / 2, left = bannerLeft(v), mid = (left + v.right()) / 2;
    p.roundedRect(f.toOutput({mid, y}), (v.right() - left) * s, kBannerH * s, 0, kStrip);
    // Laid out for a strip 864 wide (the landscape canvas's right part), smaller in a narrower one.
    const float k = std::min(1.0f, (v.right() - left) / 864);
    p.svg("logo", f.toOutput({left + 80 * k, y}), 100 * k * s, 100 * k * s, 0, Color::white());
    p.text("Whose Cup?", f.toOutput({mid + 60 * k, y - 24 * k}), 46 * k * s, true, kStripInk, 0);
    p.text(wordsFor(ownwords::kBanner), f.toOutput({mid + 60 * k, y + 28 * k}), 36 * k * s, false, kStripInk, 0);
  }
  if (interstitial_) {
    // The card is laid out on the portrait canvas and kept whole on a landscape one.
    const Card k = card(v);
    const float t = s * k.scale;
    auto at = [&](float x, float y) { return f.toOutput(k.at({x, y})); };
    p.roundedRect(f.toOutput(v.centre()), v.size.x * s, v.size.y * s, 0, kShade);
    p.roundedRect(at(540, 960), 920 * t, 1300 * t, 60 * t, kCard);
    p.text(wordsFor(ownwords::kAdvertKind), at(540, 400), 40 * t, true, kDim, 0);
    p.svg("logo", at(540, 700), 440 * t, 440 * t, 0, Color::white());
    p.text("Whose Cup?", at(540, 1030), 110 * t, true, kInk, 0);
    p.text(wordsFor(ownwords::kAdvert), at(540, 1240), 48 * t, false, kInk, 860 * t);
    p.text(wordsFor(ownwords::kAdvertClose), at(540, 1480), 42 * t, false, kDim, 0);
    p.roundedRect(at(kClose.x, kClose.y), 2 * kCloseR * t, 2 * kCloseR * t, kCloseR * t, kInk);
    p.text("\xC3\x97", at(kClose.x, kClose.y - 4), 100 * t, true, kCard, 0);
  }
}

}  // namespace wc::desktop
