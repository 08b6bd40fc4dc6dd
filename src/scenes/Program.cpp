#include "scenes/Program.h"

#include "scenes/SceneDesigns.h"

namespace wc {

namespace {
struct ProgramState {
  MatchOptions options;
  Match match;
  OnlineSession online;
};
ProgramState& state() {
  static ProgramState s;
  return s;
}
}  // namespace

MatchOptions& matchOptions() { return state().options; }
Match& currentMatch() { return state().match; }
OnlineSession& onlineSession() { return state().online; }

void resetProgramState() { state() = ProgramState{}; }

void registerScenes(Engine& e) { scenes::registerAll(e, currentMatch(), matchOptions(), onlineSession()); }

}  // namespace wc
