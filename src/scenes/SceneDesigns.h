#pragma once
// Every scene of the game, by the name it is loaded with.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc::scenes {

void designSplash(Scene& s);
void designGame(Scene& s, Match& m, const MatchOptions& o);
void designMenu(Scene& s, Match& m, MatchOptions& o);
void designSetting1(Scene& s, MatchOptions& o);
void designSetting2(Scene& s, MatchOptions& o);
void designHowTo1(Scene& s);
void designHowTo2(Scene& s);
void designHowTo3(Scene& s);
void designCredits(Scene& s);
void designDezadu(Scene& s);
void designTutorial(Scene& s, Match& m, MatchOptions& o);

// Registers every scene with the engine; the match scenes work on `m` and `o`.
void registerAll(Engine& e, Match& m, MatchOptions& o);
// The name of the scene the program starts with.
inline constexpr const char* kFirstScene = "Splash";

}  // namespace wc::scenes
