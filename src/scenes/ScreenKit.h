#pragma once
// Builders shared by the screens outside the match: the page frame and navigation buttons.
#include <string>

#include "menus/Navigation.h"
#include "scenes/SceneKit.h"

namespace wc::kit {

// A screen's background colour and its title near the top.
void page(Scene& s, const std::string& title);
// The navigation component every screen with navigation buttons carries.
Navigation* navigation(Scene& s);
// A button named "Button " + op that calls the navigation operation `op`
// ("Menu", "Game", "Setting1", "Howto2", ...).
GameObject* navButton(Scene& s, Navigation* go, const std::string& op, const std::string& caption,
                      float x, float y, float w = 440, float h = 140, Color fill = kButton);

// A rules page's pictures are drawn in world units: `pixelsPerUnit` canvas pixels to one.
void pictureScale(Scene& s, float pixelsPerUnit);

}  // namespace wc::kit
