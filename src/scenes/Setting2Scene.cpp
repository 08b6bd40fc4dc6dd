// "Setting 2": each player's colour and mind. Two sets of rows share the screen:
//  - the two-row set ("Player 1 2", "Player 2 2") for layouts 1 and 2,
//  - the four-row set ("Player 1 4" ... "Player 4 4") for layouts 2 and 3.
// In the team layout both are shown: the two-row set keeps only its minds (its colour
// caption, which carries the colour arrows, is hidden) and the four-row set only its
// colours (its mind labels, which carry the mind arrows, are hidden). Every arrow is a
// child of what the screen hides with it, so no hidden choice can be reached.
#include "menus/BoardMap.h"
#include "menus/PlayersScreen.h"
#include "platform/Decimal.h"
#include "platform/OnlinePlayHere.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

namespace {
// Which arrows: a player's colour or its mind.
using Step = void (PlayersScreen::*)(int player, int dir);
// Arrows at least 44 CSS pixels each way on the smallest phone (kit::kMinTarget), and a clear
// gap between a colour's right arrow and the mind's left one.
constexpr float kSwatchX = 254, kMindX = 817, kArrowW = kit::kMinTarget, kArrowH = kit::kMinTarget;
constexpr float kColourArrow = 172, kMindArrow = 186;  // the mind's box clear of its arrows

void arrows(GameObject* parent, Scene& s, PlayersScreen* set, const std::string& what, int n, float leftX, float rightX,
            float y, Step step) {
  const std::string stem = "Button " + what + decimal(n);
  const std::string player = "Player " + decimal(n);
  const bool colour = what == "Color";
  // What each arrow is for, said when the keyboard reaches it.
  kit::button(parent, s, (stem + "L").c_str(), "<", leftX, y, kArrowW, kArrowH, std::bind_front(step, set, n, -1),
              kit::kButton, 64)
      ->label = player + (colour ? ": previous colour" : ": previous kind of player");
  kit::button(parent, s, (stem + "R").c_str(), ">", rightX, y, kArrowW, kArrowH, std::bind_front(step, set, n, +1),
              kit::kButton, 64)
      ->label = player + (colour ? ": next colour" : ": next kind of player");
}

// "white" frame with the "color" swatch inside it.
GameObject* swatch(GameObject* row, Scene& s, float y) {
  GameObject* white = kit::image(row, s, "white", kSwatchX, y, 180, 180, kit::kFrame, "", 30);
  kit::image(white, s, "color", kSwatchX, y, 146, 146, kit::kWhite, "", 22);
  return white;
}

GameObject* row(Scene& s, const std::string& name, int n, float y) {
  return kit::text(nullptr, s, name.c_str(), ("Player " + decimal(n)).c_str(), kMindX, y - 112, 420, 64, 48, kit::kDim,
                   true);
}

GameObject* mindLabel(GameObject* parent, Scene& s, const std::string& name, float y) {
  return kit::text(parent, s, name.c_str(), "Human", kMindX, y, 240, 100, 48, kit::kInk, true);
}
}  // namespace

void designSetting2(Scene& s, MatchOptions& o, OnlineSession* online) {
  if (!onlinePlayHere()) online = nullptr;
  using namespace kit;
  page(s, "Players");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMatchOptions, go));
  auto* set = s.add("Settings2 script")->add<PlayersScreen>(o);
  text(nullptr, s, "Text help", "Pick each player's colour, and who plays: a person or the computer", 540, 310, 960,
       120, 42, kDim);

  // Four-row set: each row's colour arrows on its "white", its mind arrows on its label.
  const char* fourMind[4] = {"Text mind 1 4", "Text mind 2 4", "Text mind 3", "Text mind 4"};
  for (int n = 1; n <= 4; ++n) {
    const float y = 520 + 260 * (n - 1);
    GameObject* r = row(s, "Player " + decimal(n) + " 4", n, y);
    GameObject* white = swatch(r, s, y);
    arrows(white, s, set, "Color", n, kSwatchX - kColourArrow, kSwatchX + kColourArrow, y, &PlayersScreen::stepColour);
    GameObject* mind = mindLabel(r, s, fourMind[n - 1], y);
    arrows(mind, s, set, "Mind", n, kMindX - kMindArrow, kMindX + kMindArrow, y, &PlayersScreen::stepMind);
  }

  // Two-row set, placed so that in the team layout each mind sits beside its two seats'
  // colours: the colour arrows hang on the "Text color N" caption.
  for (int n = 1; n <= 2; ++n) {
    const float y = n == 1 ? 650 : 1170;
    GameObject* r = row(s, "Player " + decimal(n) + " 2", n, y);
    GameObject* white = swatch(r, s, y);
    GameObject* caption =
        text(white, s, ("Text color " + decimal(n)).c_str(), "Colour", kSwatchX, y - 125, 300, 60, 40, kDim);
    arrows(caption, s, set, "Color", n, kSwatchX - kColourArrow, kSwatchX + kColourArrow, y,
           &PlayersScreen::stepColour);
    GameObject* mind = mindLabel(r, s, "Text mind " + decimal(n) + " 2", y);
    arrows(mind, s, set, "Mind", n, kMindX - kMindArrow, kMindX + kMindArrow, y, &PlayersScreen::stepMind);
  }

  // Where each player sits: a small board with a bar in each seat's colour on its side
  // (seat 1 at the top, 2 right, 3 bottom, 4 left), each with its player's shape.
  auto* map = s.add("Map script")->add<BoardMap>(o);
  constexpr float kMapX = 540, kMapY = 1505, kMapHalf = 92, kBarLong = 150, kBarThick = 18;
  image(nullptr, s, "Board map", kMapX, kMapY, 2 * kMapHalf, 2 * kMapHalf, Color{0.35f, 0.23f, 0.13f, 1}, "", 10);
  const Vec2 barAt[kSeats + 1] = {
      {}, {kMapX, kMapY - kMapHalf}, {kMapX + kMapHalf, kMapY}, {kMapX, kMapY + kMapHalf}, {kMapX - kMapHalf, kMapY}};
  for (int seat = 1; seat <= kSeats; ++seat) {
    const bool acrossTop = seat == 1 || seat == 3;
    GameObject* bar = image(nullptr, s, ("Map side " + decimal(seat)).c_str(), barAt[seat].x, barAt[seat].y,
                            acrossTop ? kBarLong : kBarThick, acrossTop ? kBarThick : kBarLong, kit::kWhite, "", 6);
    map->shape[seat] = image(bar, s, "Map shape", barAt[seat].x, barAt[seat].y, 40, 40, kit::kWhite, "shape_1");
    map->side[seat] = bar;
  }

  navButton(s, go, "Setting1", "Back", 290, 1700, 440, 150, kGrey);
  if (online) {
    // For a room on the match server: Play creates it with these choices.
    button(nullptr, s, "Button Game", "Create room", 790, 1700, 440, 150, [online, &o, go] {
      online->choosing = false;
      online->create(o);
      go->toOnline();
    });
  } else {
    navButton(s, go, "Game", "Play", 790, 1700, 440, 150);
  }
  text(nullptr, s, "Text expert", "Expert: reads the others' moves and bluffs", 540, 1850, 960, 100, 34, kDim);

  // Landscape: the players' rows on the right as they are, the title, the help, the board map
  // and the two buttons on the left.
  landscape(s);
  for (const char* r : {"Player 1 4", "Player 2 4", "Player 3 4", "Player 4 4", "Player 1 2", "Player 2 2"})
    shift(named(s, r), 840, -348);
  place(named(s, "Text title"), 420, 150, 800, 150);
  place(named(s, "Text help"), 420, 360, 760, 200);
  place(named(s, "Button Setting1"), 210, 960, 380, 150);
  place(named(s, "Button Game"), 620, 960, 380, 150);
  place(named(s, "Text expert"), 420, 805, 840, 100);  // two lines in a longer language
  for (const char* m : {"Board map", "Map side 1", "Map side 2", "Map side 3", "Map side 4"})
    shift(named(s, m), 420 - kMapX, 660 - kMapY);
}

}  // namespace wc::scenes
