// The painter's caches: bounded beyond what is on screen, and after a resize a picture drawn
// from the old rasters scaled settles into exactly the picture drawn afresh.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop/GameData.h"
#include "platform/desktop/Painter.h"
#include "platform/desktop/TextureCache.h"

namespace wc::desktop {
namespace {

struct Sdl {
  Sdl() { SDL_Init(SDL_INIT_VIDEO); }
  ~Sdl() { SDL_Quit(); }
};

struct Target {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  Target(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<std::uint32_t> pixels() const {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&px[static_cast<std::size_t>(y) * surface->w],
                  static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, surface->w * 4);
    return px;
  }
};

TEST(TextureCache, KeepsWhatThePictureUsesAndOnlyAFixedBudgetOfTheRest) {
  Sdl sdl;
  Target t(64, 64);
  TextureCache<int> cache;
  const std::size_t each = 64 * 64 * 4;
  auto make = [&] {
    Picture p;
    p.texture = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    p.w = p.h = 64;
    return p;
  };
  std::size_t most = 0;
  // Pictures of ten textures each, every one new: a screen that changes all the time.
  for (int picture = 0; picture < 200; ++picture) {
    for (int i = 0; i < 10; ++i) cache.get(picture * 10 + i, CanvasFit{}, make);
    cache.endDraw();
    most = std::max(most, cache.bytes());
  }
  EXPECT_LE(most, 10 * each + (std::size_t{256} << 10));
  // The last picture's textures are all kept, and so are the most recent of the others.
  for (int i = 0; i < 10; ++i) EXPECT_NE(cache.find(1990 + i), nullptr) << i;
  EXPECT_NE(cache.find(1989), nullptr);
  EXPECT_EQ(cache.find(0), nullptr);
}

void paint(Painter& p, const Target& t, const CanvasFit& fit) {
  SDL_SetRenderDrawColor(t.renderer, 30, 60, 90, 255);
  SDL_RenderClear(t.renderer);
  p.setFit(fit);
  p.beginDraw();
  p.roundedRect(fit.toOutput({540, 960}), 900 * fit.scale, 700 * fit.scale, 60 * fit.scale,
                Color{0.9f, 0.8f, 0.3f, 0.85f});
  p.svg("cup", fit.toOutput({400, 900}), 160 * fit.scale, 160 * fit.scale, 0, Color::white());
  p.svg("disc", fit.toOutput({700, 900}), 120 * fit.scale, 120 * fit.scale, 0, Color{0.2f, 0.4f, 0.9f, 1});
  p.text("Player 2's\nTurn", fit.toOutput({540, 700}), 70 * fit.scale, true, Color{0.1f, 0.1f, 0.1f, 1}, 0);
  SDL_RenderPresent(t.renderer);
  p.endDraw();
}

TEST(Painter, AfterAResizeTheScaledStandInSettlesIntoTheExactPicture) {
  Sdl sdl;
  const CanvasFit small = CanvasFit::fit(540, 960), large = CanvasFit::fit(1080, 1920);
  Target fresh(1080, 1920), resized(1080, 1920);
  std::string why;
  const std::optional<GameData> data = findGameData(why);
  ASSERT_TRUE(data) << why;
  Painter afresh(fresh.renderer, *data), p(resized.renderer, *data);
  paint(afresh, fresh, large);
  const std::vector<std::uint32_t> want = fresh.pixels();

  p.setMakeBudget(5);
  paint(p, resized, small);
  ASSERT_TRUE(p.settled());
  p.setWaiting(true);  // the window is being dragged
  paint(p, resized, large);
  EXPECT_FALSE(p.settled());
  const std::vector<std::uint32_t> interim = resized.pixels();
  // Scaled, but the same shapes in the same places.
  std::size_t off = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(int((want[i] >> shift) & 255) - int((interim[i] >> shift) & 255)));
    off += worst > 64;
  }
  EXPECT_LT(off, want.size() / 50);

  p.setWaiting(false);  // it keeps its size
  for (int i = 0; i < 20 && (i == 0 || !p.settled()); ++i) paint(p, resized, large);
  EXPECT_TRUE(p.settled());
  EXPECT_TRUE(resized.pixels() == want);
}

}  // namespace
}  // namespace wc::desktop
