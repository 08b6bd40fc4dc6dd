/*
 * Holds the options and match in one static, built on first use.
 */
#include "scenes/Program.h"

#include "scenes/SceneDesigns.h"

namespace wc {

namespace {
struct ProgramState {
  MatchOptions options;
  Match match;
};
ProgramState& state() {
  static ProgramState s;
  return s;
}
}  // namespace

MatchOptions& matchOptions() { return state().options; }
Match& currentMatch() { return state().match; }

// Assigns in place, so references captured by the registered scenes stay valid.
void resetProgramState() { state() = ProgramState{}; }

void registerScenes(Engine& e) { scenes::registerAll(e, currentMatch(), matchOptions()); }

}  // namespace wc
