#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

namespace playerminds {
// Who plays a seat, as the players screen says it: a person, or the computer at its level.
inline constexpr const char* kLabels[] = {"Human", "Easy", "Normal", "Hard", "Expert"};
}  // namespace playerminds

// "Setting 2": every player's colour and mind (human or a computer level), and from the
// minds each seat's level.
class PlayersScreen : public ComponentOf<PlayersScreen> {
 public:
  explicit PlayersScreen(MatchOptions& o) : options_(o) {}

  void start() override;
  // The arrows: step player's colour or mind by `dir` (+1 or -1).
  void stepColour(int player, int dir);
  void stepMind(int player, int dir);

  // The table colour of `index` for player `player`, with that player's exception.
  static Color32 tableColor(int player, int index);
  // The colour index a player is first offered in a layout, or -1 where the layout leaves
  // that player's index as it was.
  static int firstColourIndex(MatchLayout layout, int player);

 private:
  // Every player's colour from its index, and the swatches of the rows in use.
  void paintColours();
  // The seats' levels from the minds, and the mind labels.
  void showMinds();

  MatchOptions& options_;
};

}  // namespace wc
