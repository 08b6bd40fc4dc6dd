// The full-screen advert's frequency cap: measured from the last advert shown.
#include <gtest/gtest.h>

#include <vector>

#include "platform/AdvertCap.h"

namespace wc {
namespace {

TEST(AdvertCap, ShowsAtMostOncePerSpanCountedFromTheLastShown) {
  struct Case {
    const char* what;
    std::vector<double> asks;  // seconds
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"the first request shows", {0}, {true}},
      {"requests inside the span show nothing", {0, 1, 179.999}, {true, false, false}},
      {"the span's end shows again", {5, 185}, {true, true}},
      {"a refused request does not push the span on", {0, 170, 180, 300, 360}, {true, false, true, false, true}},
  };
  for (const Case& c : cases) {
    AdvertCap cap(180'000'000);
    for (std::size_t i = 0; i < c.asks.size(); ++i)
      EXPECT_EQ(cap.allow(static_cast<std::int64_t>(c.asks[i] * 1e6)), c.shown[i]) << c.what << ", request " << i;
  }
  AdvertCap cap(180'000'000);
  ASSERT_TRUE(cap.allow(0));
  cap.forget();  // a new process has shown nothing yet
  EXPECT_TRUE(cap.allow(1));
  EXPECT_EQ(AdvertCap().gapMicros(), 180'000'000) << "the build's default";
}

}  // namespace
}  // namespace wc
