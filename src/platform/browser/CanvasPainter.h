#pragma once
#include "../Engine.h"

namespace wc::browser {

// Draws the engine's current scene through the page's canvas calls: world pictures and
// texts far to near, then the UI in hierarchy order, each where its animation has it.
void paintScene(const Engine& e);

}  // namespace wc::browser
