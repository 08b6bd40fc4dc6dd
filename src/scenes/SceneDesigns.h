#pragma once
// Every scene of the game, by the name it is loaded with.
#include "core/Match.h"
#include "core/OnlineSession.h"
#include "platform/Engine.h"

namespace wc::scenes {

void designSplash(Scene& s);
// `online`: the match of that room, played on the match server; none for a match at this table.
void designGame(Scene& s, Match& m, const MatchOptions& o, OnlineSession* online = nullptr);
void designMenu(Scene& s, Match& m, MatchOptions& o);
void designSetting1(Scene& s, MatchOptions& o);
// With `online` choosing, Play creates a room with the choices instead.
void designSetting2(Scene& s, MatchOptions& o, OnlineSession* online = nullptr);
void designOnline(Scene& s, Match& m, MatchOptions& o, OnlineSession& online);
void designHowTo1(Scene& s);
void designHowTo2(Scene& s);
void designHowTo3(Scene& s);
void designCredits(Scene& s);
void designDezadu(Scene& s);
void designTutorial(Scene& s, Match& m, MatchOptions& o);
void designStatistics(Scene& s);

// Registers every scene with the engine; the match scenes work on `m` and `o`, the online
// ones on `online`.
void registerAll(Engine& e, Match& m, MatchOptions& o, OnlineSession& online);
// The name of the scene the program starts with.
inline constexpr const char* kFirstScene = "Splash";

}  // namespace wc::scenes
