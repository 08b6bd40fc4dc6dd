#pragma once
// Every scene of the game, by the name it is loaded with.
#include "platform/Engine.h"

namespace wc::scenes {

void designSplash(Scene& s);
void designGame(Scene& s);

// Registers every scene with the engine.
void registerAll(Engine& e);
// The name of the scene the program starts with.
inline constexpr const char* kFirstScene = "Splash";

}  // namespace wc::scenes
