/*
 * Looks up colours and first choices in constant tables, answering an index, layout or seat
 * outside them with a default colour or -1.
 */
#include "core/PlayerColours.h"

namespace wc::playercolours {

namespace {
const Color32 kTable[kColourChoices] = {
    {255, 106, 255, 255}, {255, 216, 0, 255}, {182, 255, 0, 255}, {0, 127, 74, 255},  {0, 255, 255, 255},
    {0, 148, 255, 255},   {72, 0, 255, 255},  {175, 0, 255, 255}, {255, 0, 220, 255}, {96, 96, 96, 255},
    {0, 127, 14, 255},    {0, 74, 127, 255},  {127, 51, 0, 255},
};
}  // namespace

Color32 tableColor(int player, int index) {
  // The exceptions come before the shared table: index 11 is {0, 14, 127} for player 2 and {0, 74,
  // 127} for the others.
  if (player == 2 && index == 11) return {0, 14, 127, 255};
  if (player == 4 && index == 12) return {127, 81, 0, 255};
  if (index < 0 || index >= kColourChoices) return {};
  return kTable[index];
}

int firstColourIndex(MatchLayout layout, int player) {
  static constexpr int kFirst[3][kSeats] = {{9, 12, -1, -1}, {11, 9, 12, 10}, {9, 10, 12, 11}};
  const int row = static_cast<int>(layout);
  if (row < 1 || row > 3 || !isSeat(player)) return -1;
  // Layout 2 and player 3 read row 1, column 2: index 12.
  return kFirst[row - 1][player - 1];
}

}  // namespace wc::playercolours
