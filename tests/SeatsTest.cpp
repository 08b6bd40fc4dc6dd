// Seats against players: the player number, the seat mind and the seat colour.
#include <gtest/gtest.h>

#include "core/Seats.h"

namespace wc {
namespace {

TEST(Seats, PlayerMindAndColourOfEverySeatInEveryLayout) {
  const Color32 c[5] = {{}, {10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};
  MatchOptions o;
  for (int p = 1; p <= kSeats; ++p) {
    o.colour[p] = c[p];
    o.mind[p] = p - 1;
  }

  struct Row {
    int layout;
    int player[4];  // of seats 1 to 4
    int mind[4];
    int colour[4];  // the player whose colour the seat shows
  } table[] = {
      {1, {1, 1, 2, 2}, {0, 0, 1, 1}, {1, 2, 2, 4}},  // seat 3 shows player 2's colour
      {2, {1, 1, 2, 2}, {0, 0, 1, 1}, {1, 2, 3, 4}},  // teammates share a mind, not a colour
      {3, {1, 2, 3, 4}, {0, 1, 2, 3}, {1, 2, 3, 4}},
      {0, {1, 2, 3, 4}, {0, 1, 2, 3}, {1, 2, 3, 4}},  // any other layout reads as four players
  };
  for (const Row& r : table)
    for (int s = 1; s <= 4; ++s) {
      o.layout = static_cast<MatchLayout>(r.layout);
      SCOPED_TRACE("layout " + std::to_string(r.layout) + ", seat " + std::to_string(s));
      EXPECT_EQ(seats::playerNumber(s, static_cast<MatchLayout>(r.layout)), r.player[s - 1]);
      EXPECT_EQ(seats::seatMind(o, s), r.mind[s - 1]);
      auto colour = seats::seatColor(o, s);
      ASSERT_TRUE(colour.has_value());
      EXPECT_EQ(*colour, c[r.colour[s - 1]]);
    }
  EXPECT_FALSE(seats::seatColor(o, 0).has_value());
  EXPECT_FALSE(seats::seatColor(o, 5).has_value());
}

}  // namespace
}  // namespace wc
