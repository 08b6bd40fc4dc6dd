#include "HouseAds.h"

#include "../Engine.h"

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

bool HouseAds::takesPointerDown(Vec2 c) {
  if (interstitial_) {
    const float dx = c.x - kClose.x, dy = c.y - kClose.y;
    // A little more than the drawn circle, as fingers are blunt.
    if (dx * dx + dy * dy <= (kCloseR + 16) * (kCloseR + 16)) {
      interstitial_ = false;
      ++revision_;
    }
    return true;
  }
  return bannerShown() && c.y >= kCanvasH - kBannerH;
}

void HouseAds::draw(Painter& p) const {
  const CanvasFit& f = p.fit();
  const float s = f.scale;
  if (bannerShown()) {
    p.roundedRect(f.toOutput({kCanvasW / 2, kCanvasH - kBannerH / 2}), kCanvasW * s, kBannerH * s, 0, kStrip);
    p.svg("logo", f.toOutput({80, kCanvasH - kBannerH / 2}), 100 * s, 100 * s, 0, Color::white());
    p.text("Whose Cup?", f.toOutput({600, kCanvasH - kBannerH / 2 - 24}), 46 * s, true, kStripInk, 0);
    p.text("pass the phone, trust no one", f.toOutput({600, kCanvasH - kBannerH / 2 + 28}), 36 * s, false,
           kStripInk, 0);
  }
  if (interstitial_) {
    p.roundedRect(f.toOutput({kCanvasW / 2, kCanvasH / 2}), kCanvasW * s, kCanvasH * s, 0, kShade);
    p.roundedRect(f.toOutput({540, 960}), 920 * s, 1300 * s, 60 * s, kCard);
    p.text("HOUSE ADVERT", f.toOutput({540, 400}), 40 * s, true, kDim, 0);
    p.svg("logo", f.toOutput({540, 700}), 440 * s, 440 * s, 0, Color::white());
    p.text("Whose Cup?", f.toOutput({540, 1030}), 110 * s, true, kInk, 0);
    p.text("Every cup looks the same.\nOnly you know which are yours.\nChallenge a bluff \xE2\x80\x94 or bluff back.",
           f.toOutput({540, 1240}), 48 * s, false, kInk, 860 * s);
    p.text("Close it with \xC3\x97 to play on", f.toOutput({540, 1480}), 42 * s, false, kDim, 0);
    p.roundedRect(f.toOutput(kClose), 2 * kCloseR * s, 2 * kCloseR * s, kCloseR * s, kInk);
    p.text("\xC3\x97", f.toOutput({kClose.x, kClose.y - 4}), 100 * s, true, kCard, 0);
  }
}

}  // namespace wc::desktop
