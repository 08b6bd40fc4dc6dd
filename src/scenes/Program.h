#pragma once
#include "core/Match.h"
#include "core/OnlineSession.h"
#include "platform/Engine.h"

namespace wc {

// The program's one set of match options and its one match, for its whole run.
MatchOptions& matchOptions();
Match& currentMatch();
// The program's place in an online room, if it has one.
OnlineSession& onlineSession();
// Puts the options and the match back to their values at program start, as a fresh
// process would have them (tests run many programs in one process).
void resetProgramState();
// Registers every scene design with the engine, working on the program's options and match.
void registerScenes(Engine& e);

}  // namespace wc
