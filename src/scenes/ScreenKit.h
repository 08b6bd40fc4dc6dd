#pragma once
// Builders shared by the screens outside the match: the page frame, navigation buttons
// and small board pictures made of plain shapes.
#include <string>
#include <vector>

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

// The landscape layout of a rules page: the title across the top, its texts stacked on the
// left, the board picture on the right with the two buttons under it.
void howToLandscape(Scene& s, const std::vector<std::string>& texts, const std::string& picture,
                    const std::string& back, const std::string& next);

// A board picture: `cell` pixels per cell centred at (x, y). Marks are drawn on cells
// given as (column, row), row 0 at the bottom as on the real board.
struct Mark {
  int x, y;
  enum Kind { Cup, Target, Disc, Selected } kind;
  Color color = Color::white();
};
GameObject* boardPicture(Scene& s, const std::string& name, float x, float y, float cell,
                         const std::vector<Mark>& marks);

}  // namespace wc::kit
