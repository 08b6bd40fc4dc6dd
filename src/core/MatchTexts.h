#pragma once
// What the match says: the status line's texts and the hint line's explanations.
#include <string>

#include "core/Match.h"

namespace wc {

namespace hint {
inline constexpr const char* kLocked = "This cup is home and locked";
inline constexpr const char* kRevealedFirst = "A revealed cup must move first";
inline constexpr const char* kCountdown = "Wait: the move can still be challenged";
inline constexpr const char* kComputer = "The computer is thinking";
inline constexpr const char* kCannotMove = "This cup cannot move";
inline constexpr const char* kWait = "Wait for your turn";
inline constexpr const char* kBoxedIn = "No move left: the turn passes";
inline constexpr const char* kCalledOffUnpicked = "Challenge called off: tap your colour first";
inline constexpr const char* kCalledOff = "Challenge called off";
inline constexpr const char* kTakenBack = "The move is taken back";
}  // namespace hint

namespace texts {

// "Player N" for the player of `seat`, then `after`.
std::string playerText(const MatchOptions& o, int seat, const char* after);
// The status texts: "Player 1's\nTurn", "Player 3\nLost a Turn" (in the two-team layout
// "Player 1's\nLost a Turn"), "Player 2\nWon"; and the countdown's.
std::string turnText(const MatchOptions& o, int seat);
std::string lostTurnText(const MatchOptions& o, int seat);
std::string winnerText(const MatchOptions& o, int seat);
inline constexpr const char* kNoWinner = "No winner";
inline constexpr const char* kCountdown[4] = {"Challenge?\n4", "Challenge?\n3", "Challenge?\n2", "Challenge?\n1"};
// "Player N loses a turn" for the seat that lost a challenge.
std::string loserText(const MatchOptions& o, int seat);

}  // namespace texts
}  // namespace wc
