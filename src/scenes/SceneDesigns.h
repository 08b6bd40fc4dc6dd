#pragma once
// Every scene of the game, by the name it is loaded with.
#include "platform/Engine.h"

namespace wc::scenes {

void designSplash(Scene& s);
void designGame(Scene& s);
void designMenu(Scene& s);
void designSetting1(Scene& s);
void designSetting2(Scene& s);
void designHowTo1(Scene& s);
void designHowTo2(Scene& s);
void designHowTo3(Scene& s);
void designCredits(Scene& s);
void designDezadu(Scene& s);

// Registers every scene with the engine.
void registerAll(Engine& e);
// The name of the scene the program starts with.
inline constexpr const char* kFirstScene = "Splash";

}  // namespace wc::scenes
