#pragma once
#include <cstdint>

#include "../AdvertCap.h"
#include "../Engine.h"
#include "../Services.h"
#include "../Vec.h"
#include "Painter.h"

namespace wc::desktop {

// The advertising SDK on the desktop: our own house adverts, no network. The banner is a
// strip along the bottom of the view until the next scene load (from where the scene says); the full-screen advert
// covers everything, takes all input, and goes when its close button is pressed; it shows
// at most once in the frequency cap's span, later requests in it show nothing.
class HouseAds : public AdSdk {
 public:
  void showBanner() override;
  void showInterstitial() override;
  void setConsent(const std::string&, bool, std::int64_t) override {}  // no network, nothing to tell

  bool bannerShown() const;
  bool interstitialShown() const { return interstitial_; }
  // Whether the advert takes this press at canvas point `c` of `view` (a press on the banner
  // does nothing else).
  bool takesPointerDown(Vec2 c, const View& view = {});
  // Whether the advert takes Back: it closes the full-screen advert while that shows.
  bool takesBack();
  // Whether the advert hides the game from the pointer.
  bool takesPointer() const { return interstitial_; }
  // Counts changes to what the adverts show.
  std::uint64_t revision() const { return revision_; }
  void draw(Painter& p) const;

  // Where the banner and the close button are, in pixels of the portrait canvas.
  static constexpr float kBannerH = 130;
  static constexpr Vec2 kClose{960, 150};
  static constexpr float kCloseR = 64;

 private:
  // The full-screen card's place in a view: centred, at `scale` of its portrait size.
  struct Card {
    Vec2 centre;
    float scale;
    Vec2 at(Vec2 portrait) const;
  };
  static Card card(const View& view);
  static float bannerLeft(const View& view);

  bool banner_ = false;
  std::uint64_t bannerScene_ = 0;  // the scene load the banner belongs to
  bool interstitial_ = false;
  AdvertCap cap_;
  std::uint64_t revision_ = 0;
};

}  // namespace wc::desktop
