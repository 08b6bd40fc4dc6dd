#pragma once
// The browser owns the frame loop: a frame runs on the next display refresh only while the
// engine wants one or a wait is about to end, otherwise a timer wakes the page when the
// next wait ends, and input wakes it at once. A frame is drawn only when something
// visible changed. Nothing spins.

namespace wc::browser {

// Installs the page's services in the engine, calls `startProgram` (which registers the
// scenes and boots the first one) and runs the first frame. `startProgram` runs again
// when the player comes back from the closing screen. `online`: whether the program plays
// online (only then does it get the page's connection to the match server).
void run(void (*startProgram)(), bool online);

}  // namespace wc::browser
