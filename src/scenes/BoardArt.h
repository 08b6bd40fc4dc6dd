#pragma once
// How the board and its pieces look in the match: the sprite, size and offset of each
// kind of piece, the board and the corner labels. The match's templates and the rules
// pages' pictures are both drawn from here, so a picture shows what the match shows.
#include "core/BoardRules.h"
#include "platform/Engine.h"

namespace wc::art {

// Half a cell: the board's cells run from -3.0375 to 2.3625 on both axes, so the board's
// middle is at (-kHalfCell, -kHalfCell).
inline constexpr float kHalfCell = 0.3375f;

enum class Piece { Cup, Selection, Target, Disc, Tick, Centre, Ring };
// Gives `o` the sprite renderer the piece is drawn with (white: a tint is the caller's).
SpriteRenderer* look(GameObject* o, Piece piece);

// The board under the cells, `shift` world units away from where the match has it.
GameObject* addBoard(Scene& s, GameObject* parent = nullptr, Vec2 shift = {});
// The label on a corner cell, empty until somebody writes it.
Text* addCornerLabel(Scene& s, GameObject* parent, const char* name, Cell corner, Vec2 shift = {});

}  // namespace wc::art
