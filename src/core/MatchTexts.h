#pragma once
// What the match says: the status line's texts and the hint line's explanations.
#include <string>
#include <vector>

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
inline constexpr const char* kLetGo = "Tap the selected cup to let it go";
inline constexpr const char* kNobodyChallenges = "Nobody here can challenge this move";
inline constexpr const char* kNoCupCouldMove = "No cup could move: the match ends";
inline constexpr const char* kSamePosition = "The same position came back again and again: the match ends";
// Every one, for the check that each is translated.
inline constexpr const char* kAll[] = {kLocked, kRevealedFirst,    kCountdown,         kComputer,    kCannotMove,
                                       kWait,   kBoxedIn,          kCalledOffUnpicked, kCalledOff,   kTakenBack,
                                       kLetGo,  kNobodyChallenges, kNoCupCouldMove,    kSamePosition};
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
// "Player N sits out the next turn" for the seat that lost a challenge.
std::string loserText(const MatchOptions& o, int seat);
// Why the match ended with no winner, for the hint line.
const char* noWinnerHint(NoWinnerReason why);

// The summary at the end of a match: who won or why nobody did ("Player 2 won", "No winner:
// no cup could move"), and a line per player of the layout ("Player 1: 12 moves, challenges
// 1/2, sat out 1": challenges won of made) and the length ("Length 4:05"), one a line.
std::string summaryTitle(const MatchOptions& o, const Match& m);
std::string summaryLines(const MatchOptions& o, const Match& m);
// m:ss of a time in microseconds, whole seconds.
std::string minutesAndSeconds(std::int64_t micros);

// What a screen reader says as the match goes on. Cells are named as the player at the
// bottom reads the board: columns a to h from the left, rows 1 to 8 from the bottom ("c2").
std::string cellName(Cell c);
// "Player 2 moved a cup from c2 to c3"; a chain names each landing: "... from c1 via c3, e5
// to g7". `path` is the move's way (from, every landing, to).
std::string movedText(const MatchOptions& o, int mover, const std::vector<Cell>& path);
// A goal move: the mover's own cup locked, or another seat's cup revealed (its owner must
// move it next).
std::string lockedText(const MatchOptions& o, int seat, Cell at);
std::string revealedText(const MatchOptions& o, int owner, Cell at);
// The challenge panel opening, and the owner it shows at the verdict.
std::string challengedText(const MatchOptions& o, int mover, int challenger);
std::string ownerText(const MatchOptions& o, int seat);
// The keyboard's focus on a cell: what anyone at the table can see there ("c2: a cup",
// "c3: move here", "a1: out of play", "d8: Player 2's cup, locked").
std::string cellText(const Match& m, const MatchOptions& o, Cell c);
// A cup just selected and where it may go: "c2 selected: it can move to b3, c3, d3".
std::string selectedText(const Selection& s);

}  // namespace texts
}  // namespace wc
