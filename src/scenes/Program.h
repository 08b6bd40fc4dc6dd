#pragma once
#include "platform/Engine.h"

namespace wc {

// Puts every class-wide field of the game back to its value at program start, as a
// fresh process would have it (tests run many programs in one process).
void resetProgramState();
// Registers every scene design with the engine.
void registerScenes(Engine& e);

}  // namespace wc
