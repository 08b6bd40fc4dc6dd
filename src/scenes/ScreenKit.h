#pragma once
// Builders shared by the screens outside the match: the page frame and navigation buttons.
#include <initializer_list>

#include "menus/Navigation.h"
#include "scenes/SceneKit.h"

namespace wc::kit {

// A screen's background colour and its title near the top.
void page(Scene& s, const char* title);
// The navigation component every screen with navigation buttons carries.
Navigation* navigation(Scene& s);
// What Back does on the screen: `go`, the way its back button goes; none on the menu.
void backKey(Scene& s, std::function<void()> go = {});
// A button named "Button " + op that calls the navigation operation `op`
// ("Menu", "Game", "Setting1", "Howto2", ...).
GameObject* navButton(Scene& s, Navigation* go, const char* op, const char* caption, float x, float y, float w = 440,
                      float h = 140, const Color& fill = kButton);

// A rules page's pictures are drawn in world units: `pixelsPerUnit` canvas pixels to one.
void pictureScale(Scene& s, float pixelsPerUnit);

// The landscape layout of a rules page: the title across the top, its texts stacked on the
// left, the pictures on the right with the two buttons under them. `uiPictureParts` are
// screen-space objects that belong to the pictures.
void howToLandscape(Scene& s, std::initializer_list<const char*> texts, const char* picture, const char* back,
                    const char* next, std::initializer_list<const char*> uiPictureParts = {});

}  // namespace wc::kit
