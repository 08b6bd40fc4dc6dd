#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace wc::desktop {

// A cached texture and what a copy of it may skip: outside `content` every pixel is fully
// clear, so a copy leaves the screen there as it is; inside `solid` every pixel is fully
// opaque, so a copy replaces the screen there and need not blend.
struct Picture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  SDL_Rect content{0, 0, 0, 0};
  SDL_Rect solid{0, 0, 0, 0};
  // Bands of rows within `content` that hold every pixel that is not clear, fewer than a
  // row each where copying a few more clear pixels costs less than another copy.
  std::vector<SDL_Rect> bands;
  // Screen pixels the picture leaves clear for the one who draws it to fill in directly.
  std::vector<SDL_Point> redraw;

  // A large shape of one colour inside is kept in parts rather than whole: its edges, each
  // a picture of its own placed at `at` in the whole, and `fill`, where every pixel is the
  // colour of `tile` (tileW × tileH), copied along as often as it takes.
  std::vector<Picture> parts;
  SDL_Point at{0, 0};
  SDL_Texture* tile = nullptr;
  int tileW = 0, tileH = 0;
  SDL_Rect fill{0, 0, 0, 0};

  explicit operator bool() const { return texture != nullptr || !parts.empty(); }
};

// The bytes of pixels a picture holds, and its textures given back.
std::size_t pictureBytes(const Picture& p);
void destroyPicture(Picture& p);

// The parts of a w×h picture, measured from its pixels in ARGB8888 (`pitch` bytes a row);
// without pixels, all of it counts as content and none as solid. The texture is left null.
Picture measurePicture(int w, int h, const void* pixels, int pitch);

// A texture made from `s` (which is freed), measured.
Picture pictureFromSurface(SDL_Renderer* r, SDL_Surface* s);

}  // namespace wc::desktop
