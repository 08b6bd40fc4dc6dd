#pragma once
// The colours a player may wear, by the index the players screen steps through, and the
// index each player is first offered in a layout. The screen, the rules pages and the match
// server (which sets up a room's options without the screen) all read this one table.
#include "core/Match.h"

namespace wc::playercolours {

// The table colour of `index` for player `player`, with that player's exception; index
// is 0 to kColourChoices - 1.
Color32 tableColor(int player, int index);
// The colour index a player is first offered in a layout, or -1 where the layout leaves
// that player's index as it was.
int firstColourIndex(MatchLayout layout, int player);

}  // namespace wc::playercolours
