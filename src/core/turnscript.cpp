#include "core/turnscript.h"

#include "ai/AIscript.h"
#include "core/Movescript.h"
#include "core/Seats.h"
#include "core/SetBoardscript.h"
#include "core/greenscript.h"
#include "menus/Settingsscript.h"

namespace wc {

namespace {

struct Label {
  const char* text;
  float angle;
};
// For each seat to move: TR, TL, BR, BL. "Start" on the seat's own side, "Finish" on its
// goal side, each label tilted 45 degrees from the seat's direction towards its corner.
constexpr Label kLabels[4][4] = {
    {{"Start", 225}, {"Start", -225}, {"Finish", 225}, {"Finish", -225}},
    {{"Start", 45}, {"Finish", 45}, {"Start", 135}, {"Finish", 135}},
    {{"Finish", -45}, {"Finish", 45}, {"Start", -45}, {"Start", 45}},
    {{"Finish", -45}, {"Start", -45}, {"Finish", -135}, {"Start", -135}},
};

}  // namespace

void turnscript::start() {
  for (int s = 1; s <= 4; ++s) lost_turn[s] = 0;
  won = false;
  turn = 2;
  SetBoardscript::skip = true;
  // A fresh match owes nothing to the last one: no recorded move for the first turn
  // advance to replay, no pending computer challenge, and the board locked until the
  // first seat is given it.
  for (int& v : greenscript::lost_turn) v = 0;
  AIscript::call = false;
  AIscript::AI_challage = 0;
  Movescript::pause = true;
  move_open = false;
  advanced = false;
  engine().instantiate(Move_wait, {0, 175, 0});
}

void turnscript::update() {
  if (holderturn == turn) return;
  const Color colour = Color::from32(seats::seatColor(turn, Settingsscript::board_setup)
                                         .value_or(Color32{255, 255, 255, 255}));
  for (const char* tag : {"turn", "cturn", "corners"}) {
    Art = engine().findWithTag(tag);
    for (GameObject* o : Art)
      if (auto* r = o->get<SpriteRenderer>()) r->setColor(colour);
  }
  if (turn >= 1 && turn <= 4) {
    Text* labels[4] = {TR, TL, BR, BL};
    for (int i = 0; i < 4; ++i) {
      labels[i]->setText(kLabels[turn - 1][i].text);
      labels[i]->gameObject()->setRotation(kLabels[turn - 1][i].angle);
    }
  }
  holderturn = turn;
}

void turnscript::resetStatics() {
  turn = 0;
  won = false;
  move_open = false;
  advanced = false;
  for (int& v : lost_turn) v = 0;
}

}  // namespace wc
