#pragma once
// A game scene on the headless backend with a position of our choosing: the board, the
// four knowledge layers and the cups in the scene, for driving the computer player.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "TurnHelpers.h"
#include "ai/ComputerPlayer.h"
#include "core/BoardRules.h"
#include "core/MatchSetup.h"
#include "menus/MatchOptionsScreen.h"
#include "menus/PlayersScreen.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/MatchState.h"

namespace wc::testing {

inline const Color32 kSeatColours[4] = {
    {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {200, 200, 30, 255}};

class AIFixture : public ::testing::Test {
 protected:
  headless::Driver driver;

  // A fresh program with these options, the game scene started; every seat is a person
  // when its turn starts (the players' minds are 0), so nothing moves unless a test makes
  // a seat's computer move (`play`) or look at the last move (`look`).
  void start(int cups, int layout, std::array<int, 4> levels) {
    resetProgramState();
    registerScenes(Engine::get());
    matchOptions().cups = static_cast<CupCount>(cups);
    matchOptions().layout = static_cast<MatchLayout>(layout);
    for (int s = 1; s <= kSeats; ++s) matchOptions().seatLevel[s] = levels[s - 1];
    matchOptions().colour[1] = kSeatColours[0];
    matchOptions().colour[2] = kSeatColours[1];
    matchOptions().colour[3] = kSeatColours[2];
    matchOptions().colour[4] = kSeatColours[3];
    driver.random.queue.clear();
    driver.boot("Game");
    driver.advance(1.0);  // the match start passes the turn to seat 3, a person
  }

  MatchSetup* setBoard() { return Engine::get().find("SetBoard script")->get<MatchSetup>(); }

  // An empty board: corners 9 on the board and in the layers, no cups in the scene.
  void clearPosition() {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int v = rules::isCorner(x, y) ? 9 : 0;
        currentMatch().board[x][y] = v;
        for (int seat = 1; seat <= kSeats; ++seat) currentMatch().knowledge[seat][x][y] = v;
      }
    currentMatch().selection.reset();
    setBoard()->setOutPieces();
    driver.frame();
  }

  // A cup with board code `code` at (x, y). Its owner's layer holds 1 and the others 5
  // for a hidden cup; a locked cup (7) is 7 everywhere; a revealed one (11 to 14) 5 and
  // 15 in its owner's layer. Layers can be adjusted afterwards. The scene's cups and discs
  // are set out again from the board: a locked or revealed cup gets its disc.
  void cup(int x, int y, int code) {
    currentMatch().board[x][y] = code;
    const int owner = code > 10 ? code - 10 : code;
    for (int seat = 1; seat <= kSeats; ++seat)
      currentMatch().knowledge[seat][x][y] = code == 7 ? 7 : (seat == owner ? (code > 10 ? 15 : 1) : 5);
    setBoard()->setOutPieces();
  }
  void cups(std::initializer_list<std::array<int, 3>> list) {
    for (auto& c : list) cup(c[0], c[1], c[2]);
  }

  int& layer(int seat, int x, int y) { return currentMatch().knowledge[seat][x][y]; }

  // Draws for the next call: these values, then `zeros` more 0s.
  void draws(std::initializer_list<int> values, int zeros = 0) {
    driver.random.queue.assign(values.begin(), values.end());
    for (int i = 0; i < zeros; ++i) driver.random.queue.push_back(0);
  }

  // Seat `seat`'s computer, at the seat's level, moves now; the turn goes on from its move
  // as far as it goes at this instant (a countdown starts, or a skipped one passes the turn).
  void play(int seat) { computerMovesNow(seat); }
  // The computer seats look at the last move as at the countdown's 2.0 s.
  void look() { computersLookNow(); }

  std::array<int, 4> chosen() const {
    return {plannedNumbers()[0], plannedNumbers()[1], plannedNumbers()[2], plannedNumbers()[3]};
  }

  GameObject* cupAt(int x, int y) {
    const Vec3 p = rules::cellToPosition({x, y}, 5);
    for (GameObject* c : Engine::get().findWithTag("unclicked"))
      if (c->position().x == p.x && c->position().y == p.y) return c;
    return nullptr;
  }
  // The colour of the disc on (x, y); transparent black where there is none.
  Color discColourAt(int x, int y) {
    const Vec3 p = rules::cellToPosition({x, y}, 0);
    for (GameObject* c : Engine::get().findWithTag("color"))
      if (c->position().x == p.x && c->position().y == p.y) return c->get<SpriteRenderer>()->color();
    return Color{0, 0, 0, 0};
  }
  int discsAt(int x, int y) {
    const Vec3 p = rules::cellToPosition({x, y}, 0);
    int n = 0;
    for (GameObject* c : Engine::get().findWithTag("color"))
      if (c->position().x == p.x && c->position().y == p.y) ++n;
    return n;
  }
  int waitObjects() {
    int n = 0;
    Engine::get().forEachShown([&](GameObject& o) {
      if (o.name() == "Wait script(Clone)") ++n;
    });
    return n;
  }
};

}  // namespace wc::testing
