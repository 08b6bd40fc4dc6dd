#include "challenge/challengescript.h"

#include <functional>
#include <string>

#include "ai/AIscript.h"
#include "challenge/Swatch.h"
#include "core/BoardRules.h"
#include "core/Movescript.h"
#include "core/Seats.h"
#include "core/SetBoardscript.h"
#include "core/greenscript.h"
#include "core/turnscript.h"
#include "menus/Settings2script.h"
#include "menus/Settingsscript.h"

namespace wc {

namespace {

using swatch::show;

// An object of the panel by name: a shown one through the engine, else the first of that
// name anywhere inside the panel, which board setup hides before this component starts.
GameObject* panelObject(const std::string& name) {
  if (GameObject* o = engine().find(name)) return o;
  std::function<GameObject*(GameObject*)> search = [&](GameObject* at) -> GameObject* {
    if (!at) return nullptr;
    for (auto& c : at->children()) {
      if (c->name() == name) return c.get();
      if (GameObject* hit = search(c.get())) return hit;
    }
    return nullptr;
  };
  return search(SetBoardscript::challenge);
}

Color playerColour(int player) { return Color::from32(seats::playerColor(player)); }

// The colour of seat s (and of a cup code), if s is a seat.
bool seatColour(int s, Color& out) {
  auto c = seats::seatColor(s, Settingsscript::board_setup);
  if (!c) return false;
  out = Color::from32(*c);
  return true;
}

Text* statusText() {
  GameObject* o = engine().find("Text Status");
  return o ? o->get<Text>() : nullptr;
}

std::string turnText(int seat) {
  return "Player " + std::to_string(seats::playerNumber(seat, Settingsscript::board_setup)) + "'s\nTurn";
}

bool isHuman(int player) { return seats::playerMind(player) == 0; }

}  // namespace

int challengescript::optionSeat(int m, int k) {
  switch (k) {
    case 1: return m == 1 ? 2 : 1;
    case 2: return (m == 1 || m == 2) ? 3 : 2;
    case 3: return m == 4 ? 3 : 4;
    default: return 0;
  }
}

GameObject* challengescript::swatchOf(int option) const {
  return option == 1 ? Option1_C : option == 2 ? Option2_C : Option3_C;
}
GameObject* challengescript::buttonOf(int option) const {
  return option == 1 ? Option1_B : option == 2 ? Option2_B : Option3_B;
}

void challengescript::start() {
  // The scene may assign the objects; only what it left open is looked up.
  struct Slot {
    GameObject*& field;
    const char* name;
  };
  Slot slots[] = {{Option1, "white 1"},          {Option2, "white 2"},          {Option3, "white 3"},
                  {Option4, "white 4"},          {Option1_C, "color option 1"}, {Option2_C, "color option 2"},
                  {Option3_C, "color option 3"}, {Option4_C, "color 4"},        {Option1_B, "Button option 1"},
                  {Option2_B, "Button option 2"}, {Option3_B, "Button option 3"}, {Attack, "white A"},
                  {Defend, "white D"},           {Attack_C, "color A"},         {Defend_C, "color D"},
                  {Button_C, "Button challenge2"}, {Button_X, "Button canel"},  {Text_is, "Text is"},
                  {Text_lost, "Text lost"},      {Text_canel, "Text canel"}};
  for (Slot& s : slots)
    if (!s.field) s.field = panelObject(s.name);
}

void challengescript::setup() {
  const int m = greenscript::lost_turn[6];
  const bool call = AIscript::call;
  show(Button_C, !call);
  show(Button_X, !call);
  for (GameObject* o : {Option4, Text_is, Text_lost, Text_canel}) show(o, false);
  if (Text* status = statusText()) status->setText("");

  auto setButton = [](GameObject* b, Color c) {
    if (Image* img = b ? b->get<Image>() : nullptr) img->setColor(c);
  };

  if (Settingsscript::board_setup == 1) {
    // One challenger is possible: the other player, on option 2.
    const int other = m == 1 ? 2 : 1;
    swatch::setColor(Defend_C, playerColour(m == 1 ? 1 : 2));
    swatch::setColor(Option2_C, playerColour(other));
    setButton(Option2_B, call ? visible : transparent);
    swatch::setColor(Attack_C, call ? playerColour(other) : unset);
    AI_check[1] = isHuman(other);
    show(Option1, false);
    show(Option2, true);
    show(Option3, false);
  } else {
    Color c;
    if (seatColour(m, c)) swatch::setColor(Defend_C, c);
    swatch::setColor(Attack_C, unset);
    for (int k = 1; k <= 3; ++k) {
      if (seatColour(optionSeat(m, k), c)) swatch::setColor(swatchOf(k), c);
      setButton(buttonOf(k), transparent);
    }
    show(Option1, true);
    show(Option2, true);
    show(Option3, true);
    if (call) {
      for (int k = 1; k <= 3; ++k)
        if (optionSeat(m, k) == AIscript::AI_challage + 1) {
          setButton(buttonOf(k), visible);
          swatch::setColor(Attack_C, swatch::color(swatchOf(k)));
        }
      for (bool& open : AI_check) open = false;
    } else {
      // An option is open to a person when its seat's player is human; in the two-team
      // layout never for the mover's partner.
      for (int k = 1; k <= 3; ++k) {
        const int seat = optionSeat(m, k);
        const bool partner = Settingsscript::board_setup == 2 && seat == rules::teammate(m);
        AI_check[k - 1] = isHuman(seat) && !partner;
      }
    }
  }

  if (call) challenged();  // a computer's challenge needs no confirmation
}

void challengescript::choose(int option) {
  if (AIscript::call || !AI_check[option - 1]) return;
  if (option != 2 && Settingsscript::board_setup == 1) return;
  for (int k = 1; k <= 3; ++k)
    if (Image* img = buttonOf(k) ? buttonOf(k)->get<Image>() : nullptr) img->setColor(k == option ? visible : transparent);
  swatch::setColor(Attack_C, swatch::color(swatchOf(option)));
}

void challengescript::A() { choose(1); }
void challengescript::B() { choose(2); }
void challengescript::C() { choose(3); }

void challengescript::challenged() {
  for (GameObject* o : {Option1, Option2, Option3, Button_X, Button_C}) show(o, false);
  if (!(swatch::color(Attack_C) == unset))
    startSequence(challenge_done());
  else
    caneled();
}

void challengescript::caneled() {
  for (GameObject* o : {Option1, Option2, Option3, Button_X, Button_C}) show(o, false);
  show(Text_canel, true);
  // A cancelled challenge leaves the move open, so the button comes back with it.
  show(SetBoardscript::button_challenge, turnscript::move_open);
  show(SetBoardscript::challenge, false);
  resumePlay();
}

void challengescript::resumePlay() {
  if (!turnscript::advanced) {
    SetBoardscript::skip = true;
    engine().instantiate(Move_wait, {0, 175, 0});
    Movescript::pause = true;
    return;
  }
  const int seat = turnscript::turn;
  if (Text* status = statusText()) status->setText(turnText(seat));
  const bool computer = seat >= 1 && seat <= 4 && Settingsscript::difficulty[seat - 1] != 0;
  if (computer) {
    Movescript::pause = true;
    if (GameObject* ai = engine().find("AI script"))
      if (auto* player = ai->get<AIscript>()) player->AI();
  } else if (Movescript::forcedCupStuck(seat)) {
    // As at the start of a turn: a person whose only movable cup cannot move does not hold
    // up the match; the turn passes on at once.
    Movescript::pause = true;
    SetBoardscript::skip = true;
    engine().instantiate(Move_wait, {0, 175, 0});
  } else {
    Movescript::pause = false;
  }
}

Sequence challengescript::challenge_done() {
  const int layout = Settingsscript::board_setup;
  const int m = greenscript::lost_turn[6];
  const int c = greenscript::lost_turn[5];
  const Cell source{greenscript::lost_turn[1], greenscript::lost_turn[2]};
  const Cell target{greenscript::lost_turn[3], greenscript::lost_turn[4]};

  if (AIscript::call) co_await wait(3.0);  // a computer's challenge is shown before it is resolved

  swatch::setColor(Option4_C, playerColour(1));
  show(Text_is, true);
  show(Option4, true);
  co_await wait(0.4);

  struct Flash {
    int player;
    double wait;
  };
  static constexpr Flash kFourSeats[6] = {{4, 0.3}, {2, 0.2}, {3, 0.1}, {1, 0.1}, {4, 0.05}, {2, 0.5}};
  static constexpr Flash kTwoPlayers[6] = {{2, 0.3}, {1, 0.2}, {2, 0.1}, {1, 0.1}, {1, 0.05}, {2, 0.5}};
  for (const Flash& f : layout == 1 ? kTwoPlayers : kFourSeats) {
    swatch::setColor(Option4_C, playerColour(f.player));
    co_await wait(f.wait);
  }

  Color owner;
  if (seatColour(c, owner)) swatch::setColor(Option4_C, owner);
  co_await wait(4.0);

  show(Text_is, false);
  show(Text_lost, true);
  auto& know = SetBoardscript::ai_board;
  if (c == m) {
    // The cup was the mover's own: the challenger loses a turn.
    swatch::setColor(Option4_C, swatch::color(Attack_C));
    int loser = 0;
    if (layout == 1) {
      loser = m == 1 ? 3 : 1;
    } else {
      const Color shown = swatch::color(Option4_C);
      for (int k = 1; k <= 3 && loser == 0; ++k)
        if (swatch::color(swatchOf(k)) == shown) loser = optionSeat(m, k);
    }
    if (loser >= 1 && loser <= 4) turnscript::lost_turn[loser] += 1;
    // The source is cleared first, so the knowledge transfer that passes the turn on
    // finds nothing there to carry over the verdict.
    for (int i = 0; i < 4; ++i) know[i][source.x][source.y] = 0;
    for (int i = 0; i < 4; ++i) know[i][target.x][target.y] = 5;
    if (c >= 1 && c <= 4) know[c - 1][target.x][target.y] = 1;
  } else {
    // The cup was somebody else's: the move is taken back.
    swatch::setColor(Option4_C, swatch::color(Defend_C));
    auto& board = SetBoardscript::board;
    board[source.x][source.y] = board[target.x][target.y];
    board[target.x][target.y] = 0;
    piece = engine().findWithTag("unclicked");
    const Vec3 at = rules::cellToPosition(target, 5);
    for (GameObject* cup : piece)
      if (cup->position() == at) cup->setPosition(rules::cellToPosition(source, 5));
    for (int i = 0; i < 4; ++i) {
      know[i][source.x][source.y] = 5;
      know[i][target.x][target.y] = 0;
    }
    if (c >= 1 && c <= 4) know[c - 1][source.x][source.y] = 1;
    greenscript::lost_turn[1] = 0;
    greenscript::lost_turn[2] = 0;
  }
  turnscript::move_open = false;  // ruled on: this move cannot be challenged again
  co_await wait(3.0);

  show(SetBoardscript::button_challenge, false);
  show(SetBoardscript::challenge, false);
  AIscript::call = false;
  Movescript::pause = false;
  resumePlay();
}

}  // namespace wc
