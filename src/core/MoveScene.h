#pragma once
// The scene side of a move that the rules carried out on the match, shared by people and
// computers: the coloured discs, the cup in the scene and the challenge button.
#include "core/MatchRules.h"
#include "platform/Engine.h"

namespace wc::movescene {

// Removes every disc (tag "color") standing at (x, y) of `at`; whether there was one.
bool removeDiscsAt(Engine& e, Vec3 at);
// The first shown cup (tag "unclicked") standing at (x, y) of `at`, if any.
GameObject* cupAt(Engine& e, Vec3 at);
// The disc template takes the colour of the moved cup; a goal move puts a disc on the
// target (at `discAt`) and hides the challenge button, which such a move never offers; the
// disc it put there, if any. A cup revealed in another seat's goal line is a reveal.
GameObject* showOutcome(Engine& e, const MatchOptions& o, const rules::MoveOutcome& done, Vec3 discAt,
                        GameObject* discTemplate, GameObject* challengeButton);

// The cups and discs of a board as it stands: a cup on every hidden, locked or revealed cup
// (at depth 5), a disc (at depth 0) in its owner's colour on every locked or revealed one;
// row by row from the bottom, the order the game scans in.
void setOutPieces(Engine& e, const Match& m, const MatchOptions& o, GameObject* cupTemplate, GameObject* discTemplate);

}  // namespace wc::movescene
