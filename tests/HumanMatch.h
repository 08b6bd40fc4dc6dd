#pragma once
// A match between people on the headless backend, with helpers to set out any position,
// touch cells and read the scene. Shared by the selection, move and turn-flow tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TurnHelpers.h"
#include "core/BoardRules.h"
#include "core/MatchRules.h"
#include "core/MatchSetup.h"
#include "core/Reach.h"
#include "menus/MatchOptionsScreen.h"
#include "menus/PlayersScreen.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/MatchState.h"

namespace wc {
// Cells in sets and maps of the tests.
inline bool operator<(const Cell& a, const Cell& b) { return std::make_pair(a.x, a.y) < std::make_pair(b.x, b.y); }
}  // namespace wc

namespace wc::testing {

inline const Color32 kRed{200, 40, 40, 255};
inline const Color32 kBlue{40, 60, 210, 255};
inline const Color32 kGreen{30, 170, 60, 255};
inline const Color32 kYellow{230, 200, 20, 255};

struct MatchOptions {
  int layout = 1;
  int cups = 1;
  int minds[4] = {0, 0, 0, 0};
};

class HumanMatch {
 public:
  explicit HumanMatch(MatchOptions o = {}) {
    resetProgramState();
    registerScenes(engine());
    start(o);
  }

  // A fresh program-state-free start of the game scene with these options.
  void start(MatchOptions o) {
    matchOptions().layout = static_cast<MatchLayout>(o.layout);
    matchOptions().cups = static_cast<CupCount>(o.cups);
    matchOptions().colour[1] = kRed;
    matchOptions().colour[2] = kBlue;
    matchOptions().colour[3] = kGreen;
    matchOptions().colour[4] = kYellow;
    matchOptions().mind[1] = o.minds[0];
    matchOptions().mind[2] = o.minds[1];
    matchOptions().mind[3] = o.minds[2];
    matchOptions().mind[4] = o.minds[3];
    for (int s = 1; s <= kSeats; ++s) matchOptions().seatLevel[s] = 0;
    d.boot("Game");
  }

  // Replaces every cup with the given position: board codes by cell, the layers made to
  // match (own cups 1, others 5, locked 7, revealed 15 for the owner and 5 for the rest),
  // and a disc on every locked or revealed cup, all set out again from the board. `seat`
  // becomes the seat to move, with the board open to it.
  void place(const std::map<Cell, int>& cups, int seat) {
    auto& board = currentMatch().board;
    auto& layers = currentMatch().knowledge;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        int v = rules::isCorner(x, y) ? 9 : 0;
        board[x][y] = v;
        for (int layer = 1; layer <= kSeats; ++layer) layers[layer][x][y] = v;
      }
    for (auto& [c, code] : cups) {
      board[c.x][c.y] = code;
      for (int layer = 1; layer <= kSeats; ++layer) {
        int v = 5;
        if (code == 7)
          v = 7;
        else if (code == layer)
          v = 1;
        else if (code == layer + 10)
          v = 15;
        layers[layer][c.x][c.y] = v;
      }
    }
    currentMatch().selection.reset();
    matchSetup()->setOutPieces();
    currentMatch().skipCountdown = false;
    giveBoard(seat);
    d.frame();
  }

  // The turn passes at once, without a countdown.
  void passTurn() {
    passTurnNow();
    d.frame();
  }

  // A touch on the centre of a cell, dispatched at once.
  void touch(Cell c) {
    engine().pointerDownWorld({rules::cellCoord(c.x), rules::cellCoord(c.y)});
    d.frame();
  }
  void hover(Cell c) {
    engine().pointerMoveWorld({rules::cellCoord(c.x), rules::cellCoord(c.y)});
    d.frame();
  }
  void move(Cell from, Cell to) {
    touch(from);
    touch(to);
  }

  static std::vector<Cell> cellsTagged(const char* tag) {
    std::vector<Cell> out;
    for (GameObject* o : engine().findWithTag(tag)) out.push_back(rules::positionToCell(o->position()));
    return out;
  }
  static std::set<Cell> markers() {
    auto v = cellsTagged("green");
    return {v.begin(), v.end()};
  }
  static std::string status() { return engine().find("Text Status")->get<Text>()->text(); }
  static bool waiting() { return engine().find("Wait script(Clone)") != nullptr; }
  static bool shown(const char* name) { return engine().find(name) != nullptr; }
  static int boardAt(Cell c) { return currentMatch().board[c.x][c.y]; }
  static int layerAt(int seat, Cell c) { return currentMatch().knowledge[seat][c.x][c.y]; }

  // Whether any cell holds a search mark.
  static bool anySearchMark() {
    for (auto& col : currentMatch().board)
      for (int v : col)
        if (v == 5 || v == 6) return true;
    return false;
  }

  headless::Driver d;
};

}  // namespace wc::testing
