// "Online": create a room or join one by its code; the room's code and address while it
// waits for its people.
#include "menus/OnlineScreen.h"
#include "online/Protocol.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

namespace {
// The code's keys: the code's alphabet, seven to a row, then the delete key.
constexpr int kKeysPerRow = 7;
// Neighbouring keys stand 138 apart and are 126 wide, which leaves a gap of 12, and a full row
// runs from 63 to 1017 across. kit::button enlarges any side below kMinTarget, so a step smaller
// than that would make keys overlap.
constexpr float kKeyStep = 138, kKeySize = 126, kKeysTop = 860;
}  // namespace

// Builds three groups over the same part of the canvas and hands them to OnlineScreen as home,
// entry and waiting, so that each can be shown or hidden whole. The status text and Back have no
// parent and stay outside those groups. The portrait objects must come first, since the landscape
// part finds them again by name.
void designOnline(Scene& s, Match& m, MatchOptions& o, OnlineSession& online) {
  using namespace kit;
  page(s, "Play online");
  Navigation* go = navigation(s);
  // Made before the buttons, because their callbacks are bound to this pointer.
  auto* screen = s.add("Online script")->add<OnlineScreen>(m, o, online);
  screen->toOptions = std::bind_front(&Navigation::toMatchOptions, go);
  screen->toMenu = std::bind_front(&Navigation::toMenu, go);
  screen->status = text(nullptr, s, "Text online status", "", 540, 1480, 980, 120, 42, kDim)->get<Text>();

  GameObject* home = s.add("Online home", true);
  text(home, s, "Text online help",
       "Play with friends on their own phones or computers: one creates a room, the others join it with its code.", 540,
       420, 960, 200, 44, kDim);
  button(home, s, "Button create room", "Create a room", 540, 760, 640, 150,
         std::bind_front(&OnlineScreen::createRoom, screen));
  button(home, s, "Button join room", "Join a room", 540, 960, 640, 150,
         std::bind_front(&OnlineScreen::openEntry, screen));
  screen->home = home;

  GameObject* entry = s.add("Code entry", true);
  text(entry, s, "Text code help", "Type the room's code", 540, 420, 960, 80, 48, kDim);
  screen->codeEntry = text(entry, s, "Text code entry", "_____", 540, 600, 800, 160, 120, kInk, true)->get<Text>();
  const std::string_view letters = online::kCodeAlphabet;
  // Runs one past the last letter on purpose: the extra index places the delete key right after
  // it. Index 9, for example, is column 2 of row 1, so x is 540 - 138 = 402 and y is 860 + 138 =
  // 998.
  for (std::size_t i = 0; i <= letters.size(); ++i) {
    const float x = 540 + (static_cast<float>(i % kKeysPerRow) - 3) * kKeyStep;
    const float y = kKeysTop + static_cast<float>(i / kKeysPerRow) * kKeyStep;
    // Has to come before letters[i], which is out of range at this index.
    if (i == letters.size()) {
      button(entry, s, "Key delete", "<", x, y, kKeySize, kKeySize, std::bind_front(&OnlineScreen::type, screen, '\b'),
             kGrey, 56);
      break;
    }
    const char c = letters[i];
    const std::string name = std::string("Key ") + c;
    // The builders take C strings, so the single character needs its own terminating zero.
    const char caption[2] = {c, 0};
    button(entry, s, name.c_str(), caption, x, y, kKeySize, kKeySize, std::bind_front(&OnlineScreen::type, screen, c),
           kButton, 56);
  }
  button(entry, s, "Button join", "Join", 540, 1620, 440, 140, std::bind_front(&OnlineScreen::submit, screen), kGreen);
  screen->entry = entry;

  GameObject* room = s.add("Room shown", true);
  text(room, s, "Text room help", "Share this code, or the address under it", 540, 420, 960, 80, 46, kDim);
  screen->roomCode = text(room, s, "Text room code", ".....", 540, 640, 900, 200, 150, kInk, true)->get<Text>();
  screen->roomLink = text(room, s, "Text room link", "", 540, 860, 980, 160, 38, kInk)->get<Text>();
  screen->waiting = room;

  button(nullptr, s, "Button back", "Back", 540, 1780, 440, 130, std::bind_front(&OnlineScreen::back, screen), kGrey);

  // Landscape: the title across the top; the room or the entry in the middle; the keys in a
  // wider block; Back at the bottom left.
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  place(named(s, "Text online help"), 960, 260, 1500, 140);
  place(named(s, "Button create room"), 620, 560);
  place(named(s, "Button join room"), 1300, 560);
  place(named(s, "Text code help"), 480, 260, 800, 80);
  place(named(s, "Text code entry"), 480, 460, 800, 160);
  // Walks the same indexes and names as the loop above, so a change to one must be made in the
  // other. Centred on 1380, the keys start at x 903, just clear of the code text, which ends at
  // 880.
  for (std::size_t i = 0; i <= letters.size(); ++i) {
    const std::string name = i == letters.size() ? std::string("Key delete") : std::string("Key ") + letters[i];
    const float x = 1380 + (static_cast<float>(i % kKeysPerRow) - 3) * kKeyStep;
    const float y = 240 + static_cast<float>(i / kKeysPerRow) * kKeyStep;
    place(named(s, name.c_str()), x, y);
  }
  place(named(s, "Button join"), 480, 700);
  place(named(s, "Text room help"), 960, 260, 1500, 80);
  place(named(s, "Text room code"), 960, 470, 1200, 200);
  place(named(s, "Text room link"), 960, 660, 1500, 120);
  place(named(s, "Text online status"), 960, 860, 1500, 100);
  place(named(s, "Button back"), 250, 985);
}

}  // namespace wc::scenes
