// What a copy of a cached picture may skip: its clear margin, and blending in its opaque middle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/Picture.h"

namespace wc::desktop {
namespace {

// '.' clear, '+' half covered, '#' opaque; one string a row.
Picture measured(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and all rows must be equally
  // long: the pixels are laid end to end and measured with a pitch of w * 4 bytes.
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  std::vector<std::uint32_t> px;
  // The top byte is the alpha: 255 for '#', 128 for '+', 0 for clear. Clear pixels are white, so a
  // measurement that went by colour instead of alpha would count them as content.
  for (const std::string& r : rows)
    for (char c : r) px.push_back(c == '#' ? 0xff204060u : c == '+' ? 0x80204060u : 0x00ffffffu);
  return measurePicture(w, h, px.data(), w * 4);
}

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(Picture, ContentIsWhatIsNotClearAndSolidOnlyWhatIsOpaqueThroughout) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    SDL_Rect content, solid;
  };
  // With rounded corners the first and last rows begin and end clear, so the solid part is the two
  // full rows between them: {0, 1, 5, 2}.
  const std::vector<Case> cases = {
      {"all clear", {"....", "...."}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"all opaque", {"###", "###"}, {0, 0, 3, 2}, {0, 0, 3, 2}},
      {"an anti-aliased edge",
       {"......", ".++++.", ".+##+.", ".+##+.", ".++++.", "......"},
       {1, 1, 4, 4},
       {2, 2, 2, 2}},
      {"rounded corners", {".###.", "#####", "#####", ".###."}, {0, 0, 5, 4}, {0, 1, 5, 2}},
      {"a frame with a hole: its edges are opaque, its middle is not",
       {"#####", "#...#", "#####"},
       {0, 0, 5, 3},
       {0, 0, 0, 0}},
      {"a thin half-covered line", {"....", "++++", "...."}, {0, 1, 4, 1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Picture p = measured(c.rows);
    EXPECT_TRUE(same(p.content, c.content))
        << c.what << ": content " << p.content.x << "," << p.content.y << " " << p.content.w << "x" << p.content.h;
    EXPECT_TRUE(same(p.solid, c.solid)) << c.what << ": solid " << p.solid.x << "," << p.solid.y << " " << p.solid.w
                                        << "x" << p.solid.h;
  }
}

TEST(Picture, WithoutPixelsAllIsContentAndNoneSolid) {
  const Picture p = measurePicture(7, 5, nullptr, 0);
  EXPECT_TRUE(same(p.content, {0, 0, 7, 5}));
  // Only the area is compared, so the empty rectangle may lie anywhere.
  EXPECT_EQ(p.solid.w * p.solid.h, 0);
}

}  // namespace
}  // namespace wc::desktop
