#pragma once
// What the phase of a turn says about the match, for whoever shows or keeps it.
#include "core/Match.h"

namespace wc::turn {

// Touches on the board do nothing (but explain why) unless a person has the board.
bool boardLocked(const Match& m);
// Whether the phase has a step due at Match::due.
bool hasStepDue(const Match& m);
// Whether a turn is under way on its own: the countdown, a turn passing, a seat sitting
// out, a computer thinking, or the end being shown. (The scene keeps its wait object then.)
bool turnRunning(const Match& m);
// Whether the verdict has been given on a move whose turn has not passed yet: when the panel
// closes the turn passes at once, and a saved match goes on that way.
bool turnPassesNext(const Match& m);

// The steps of the countdown after its first text, and of the verdict, as Match::step counts them.
enum CountdownStep { kSecondText = 1, kThirdText, kComputersLook, kLastText, kCountdownEnd };
// The verdict's steps: the owner asked, six flashes, the owner, the ruling, the panel closing.
inline constexpr int kFirstFlash = 1, kOwner = 7, kRuling = 8, kClose = 9;

}  // namespace wc::turn
