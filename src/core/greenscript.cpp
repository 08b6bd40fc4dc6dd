#include "core/greenscript.h"

#include "core/BoardRules.h"
#include "core/Movescript.h"
#include "core/Seats.h"
#include "core/SetBoardscript.h"
#include "core/turnscript.h"
#include "menus/Settingsscript.h"

namespace wc {

void greenscript::start() { spriteRenderer = gameObject()->get<SpriteRenderer>(); }

void greenscript::onPointerDown() {
  if (Movescript::pause) return;
  Engine& e = engine();
  auto& board = SetBoardscript::board;
  auto& layers = SetBoardscript::ai_board;
  const int turn = turnscript::turn;
  const int layout = Settingsscript::board_setup;

  clicked = e.findWithTag("clicked");
  if (clicked.empty()) return;  // a marker outlived its selection: nothing to move
  GameObject* cup = clicked.front();
  const Vec3 from = cup->position();
  const Cell s = rules::positionToCell(from);

  // Moving a revealed cup hides it again: its disc goes, and the move cannot be challenged.
  const bool revealed = board[s.x][s.y] > 10;
  if (revealed) {
    board[s.x][s.y] -= 10;
    const int owner = board[s.x][s.y];
    // The owner's layer marks it as a plain own cup again, so its knowledge no longer
    // forces the owner to move a cup that is not revealed any more.
    if (owner >= 1 && owner <= 4) layers[owner - 1][s.x][s.y] = 1;
    color_c = e.findWithTag("color");
    for (GameObject* disc : color_c)
      if (disc->position().x == from.x && disc->position().y == from.y) {
        e.destroy(disc);
        SetBoardscript::skip = true;
      }
  }

  lost_turn[1] = s.x;
  lost_turn[2] = s.y;
  const int k = board[s.x][s.y];
  board[s.x][s.y] = 0;

  const Vec3 to = gameObject()->position();
  const Cell t = rules::positionToCell(to);
  board[t.x][t.y] = k;
  lost_turn[3] = t.x;
  lost_turn[4] = t.y;
  lost_turn[5] = k;
  lost_turn[6] = turn;

  cup->setPosition({to.x, to.y, 5});
  cup->setTag("unclicked");

  if (auto c = seats::seatColor(k, layout)) color_center->get<SpriteRenderer>()->setColor(Color::from32(*c));

  const bool goal = rules::inGoalLine(turn, t.x, t.y);
  if (goal) {
    SetBoardscript::skip = true;
    SetBoardscript::button_challenge->setActive(false);
    e.instantiate(color_center, {to.x, to.y, 0});
    for (int i = 0; i < 4; ++i) layers[i][s.x][s.y] = 0;
    if (board[t.x][t.y] == turn) {
      for (int i = 0; i < 4; ++i) layers[i][t.x][t.y] = 7;
      board[t.x][t.y] = 7;
      if (rules::hasWon(board, turn, Settingsscript::cups, layout)) turnscript::won = true;
    } else {
      for (int i = 0; i < 4; ++i) layers[i][t.x][t.y] = 5;
      if (k >= 1 && k <= 4) layers[k - 1][t.x][t.y] = 15;
      board[t.x][t.y] += 10;
    }
  }

  // Only an ordinary move may be challenged; the others give the button no chance.
  turnscript::move_open = !goal && !revealed;
  turnscript::advanced = false;
  if (!turnscript::move_open) SetBoardscript::button_challenge->setActive(false);

  e.instantiate(Move_wait, {0, 175, 0});
  blue = e.find("blue(Clone)");
  e.destroy(blue);
  Movescript::pause = true;
  green = e.findWithTag("green");
  for (GameObject* g : green) e.destroy(g);
}

void greenscript::onPointerEnter() {
  if (!Movescript::pause && spriteRenderer) spriteRenderer->setSprite(sprite_red);
}
void greenscript::onPointerExit() {
  if (!Movescript::pause && spriteRenderer) spriteRenderer->setSprite(sprite_green);
}

void greenscript::resetStatics() {
  for (int& v : lost_turn) v = 0;
}

}  // namespace wc
