#include "challenge/ChallengePanel.h"

#include <string>

#include "challenge/Swatch.h"
#include "core/HintLine.h"
#include "core/MatchRules.h"
#include "core/MatchSetup.h"
#include "core/MoveShow.h"
#include "core/Seats.h"
#include "core/SelectionMarker.h"
#include "core/TurnFlow.h"

namespace wc {

namespace {

using swatch::show;

// The first object of that name anywhere inside `at`, depth first.
GameObject* findInside(GameObject* at, const std::string& name) {
  if (!at) return nullptr;
  for (auto& c : at->children()) {
    if (c->name() == name) return c.get();
    if (GameObject* hit = findInside(c.get(), name)) return hit;
  }
  return nullptr;
}

// An object of the panel by name: a shown one through the engine, else the first of that
// name anywhere inside the panel, which the match set-up hides before this component starts.
GameObject* panelObject(GameObject* panel, const std::string& name) {
  if (GameObject* o = engine().find(name)) return o;
  return findInside(panel, name);
}

Color playerColour(const MatchOptions& o, int player) { return Color::from32(seats::playerColor(o, player)); }

// The colour of seat s (and of a cup code), if s is a seat.
bool seatColour(const MatchOptions& o, int s, Color& out) {
  auto c = seats::seatColor(o, s);
  if (!c) return false;
  out = Color::from32(*c);
  return true;
}

Text* statusText() {
  GameObject* o = engine().find("Text Status");
  return o ? o->get<Text>() : nullptr;
}

void setButton(GameObject* b, Color c) {
  if (Image* img = b ? b->get<Image>() : nullptr) img->setColor(c);
}

}  // namespace

int ChallengePanel::optionSeat(int m, int k) {
  switch (k) {
    case 1: return m == 1 ? 2 : 1;
    case 2: return (m == 1 || m == 2) ? 3 : 2;
    case 3: return m == 4 ? 3 : 4;
    default: return 0;
  }
}

void ChallengePanel::start() {
  GameObject* panel = setup ? setup->challengePanel : nullptr;
  auto lookUp = [panel](GameObject*& field, const char* name) {
    if (!field) field = panelObject(panel, name);
  };
  // The names in constant tables rather than a list of references built at every start.
  static constexpr const char* kOptionNames[3][3] = {{"white 1", "color option 1", "Button option 1"},
                                                     {"white 2", "color option 2", "Button option 2"},
                                                     {"white 3", "color option 3", "Button option 3"}};
  for (int k = 0; k < 3; ++k) {
    lookUp(optionFrame[k], kOptionNames[k][0]);
    lookUp(optionSwatch[k], kOptionNames[k][1]);
    lookUp(optionButton[k], kOptionNames[k][2]);
  }
  static constexpr struct {
    GameObject* ChallengePanel::*field;
    const char* name;
  } kOthers[] = {{&ChallengePanel::ownerFrame, "white 4"},
                 {&ChallengePanel::ownerSwatch, "color 4"},
                 {&ChallengePanel::challengerSwatch, "color A"},
                 {&ChallengePanel::moverSwatch, "color D"},
                 {&ChallengePanel::confirmButton, "Button challenge2"},
                 {&ChallengePanel::cancelButton, "Button canel"},
                 {&ChallengePanel::ownerText, "Text is"},
                 {&ChallengePanel::loserText, "Text lost"},
                 {&ChallengePanel::cancelledText, "Text canel"}};
  for (const auto& o : kOthers) lookUp(this->*o.field, o.name);
}

void ChallengePanel::open() {
  // A goal move, a person's move of a revealed cup and a move already ruled on stand.
  if (!match_.moveOpen) return;
  // A live selection would let a stale marker move a cup after the verdict changed the board.
  SelectionMarker::cancelSelection();
  Engine& e = engine();
  // Ends whatever the wait object was doing: the countdown, a lost-turn display or a
  // computer's pending move.
  if (GameObject* waitObject = e.find("Wait script(Clone)")) e.destroy(waitObject);
  if (setup) show(setup->challengePanel, true);
  prepare();
  if (setup) show(setup->challengeButton, false);
  match_.boardLocked = true;
  if (hint) hint->countdownRunning = false;
  e.sound().play("challenge");
  e.sound().vibrate();
}

void ChallengePanel::prepare() {
  const int m = match_.lastMove.mover;
  const bool byComputer = match_.computerChallenges;
  show(confirmButton, !byComputer);
  show(cancelButton, !byComputer);
  for (GameObject* o : {ownerFrame, ownerText, loserText, cancelledText}) show(o, false);
  if (Text* status = statusText()) status->setText("");

  // Whether player p is a person (the option's seat is read as a player number).
  auto isHuman = [&](int p) { return seats::playerMind(options_, p) == 0; };

  if (options_.layout == 1) {
    // One challenger is possible: the other player, on option 2.
    const int other = m == 1 ? 2 : 1;
    swatch::setColor(moverSwatch, playerColour(options_, m == 1 ? 1 : 2));
    swatch::setColor(optionSwatch[1], playerColour(options_, other));
    setButton(optionButton[1], byComputer ? visible : transparent);
    swatch::setColor(challengerSwatch, byComputer ? playerColour(options_, other) : unset);
    openToPerson[1] = isHuman(other);
    show(optionFrame[0], false);
    show(optionFrame[1], true);
    show(optionFrame[2], false);
  } else {
    Color c;
    if (seatColour(options_, m, c)) swatch::setColor(moverSwatch, c);
    swatch::setColor(challengerSwatch, unset);
    for (int k = 1; k <= 3; ++k) {
      if (seatColour(options_, optionSeat(m, k), c)) swatch::setColor(optionSwatch[k - 1], c);
      setButton(optionButton[k - 1], transparent);
    }
    for (GameObject* o : optionFrame) show(o, true);
    if (byComputer) {
      for (int k = 1; k <= 3; ++k)
        if (optionSeat(m, k) == match_.challengerSeat) {
          setButton(optionButton[k - 1], visible);
          swatch::setColor(challengerSwatch, swatch::color(optionSwatch[k - 1]));
        }
      for (bool& open : openToPerson) open = false;
    } else {
      // An option is open to a person when its seat's player is human; in the two-team
      // layout never for the mover's partner.
      for (int k = 1; k <= 3; ++k) {
        const int seat = optionSeat(m, k);
        const bool partner = options_.layout == 2 && seat == rules::teammate(m);
        openToPerson[k - 1] = isHuman(seat) && !partner;
      }
    }
  }

  if (byComputer) confirm();  // a computer's challenge needs no confirmation
}

void ChallengePanel::pick(int option) {
  if (option < 1 || option > 3) return;
  if (match_.computerChallenges || !openToPerson[option - 1]) return;
  if (option != 2 && options_.layout == 1) return;
  for (int k = 1; k <= 3; ++k) setButton(optionButton[k - 1], k == option ? visible : transparent);
  swatch::setColor(challengerSwatch, swatch::color(optionSwatch[option - 1]));
}

void ChallengePanel::hideChoices() {
  for (GameObject* o : {optionFrame[0], optionFrame[1], optionFrame[2], cancelButton, confirmButton}) show(o, false);
}

void ChallengePanel::confirm() {
  hideChoices();
  if (picked())
    startSequence(resolve());
  else
    callOff(hint::kCalledOffUnpicked);
}

bool ChallengePanel::picked() const { return !(swatch::color(challengerSwatch) == unset); }

void ChallengePanel::cancel() { callOff(hint::kCalledOff); }

void ChallengePanel::callOff(const char* why) {
  if (hint) hint->show(why);
  hideChoices();
  show(cancelledText, true);
  // A cancelled challenge leaves the move open, so the button comes back with it.
  if (setup) {
    show(setup->challengeButton, match_.moveOpen);
    show(setup->challengePanel, false);
  }
  resumePlay();
}

void ChallengePanel::resumePlay() {
  if (!match_.advanced) {
    match_.skipCountdown = true;
    engine().instantiate(waitTemplate, {0, 175, 0});
    match_.boardLocked = true;
    return;
  }
  const int seat = match_.seatToMove;
  if (Text* status = statusText()) status->setText(turnflow::turnText(options_, seat));
  if (turnflow::letSeatToMovePlay(match_, options_, turnflow::computerBySeatLevel(options_, seat), computer,
                                  waitTemplate) &&
      hint)
    hint->show(hint::kBoxedIn);
}

void ChallengePanel::carryOutVerdict(const LastMove& ruled) {
  const int m = ruled.mover;
  show(ownerText, false);
  show(loserText, true);
  if (ruled.cup == m) {
    // The cup was the mover's own: the challenger loses a turn.
    swatch::setColor(ownerSwatch, swatch::color(challengerSwatch));
    int loser = 0;
    if (options_.layout == 1) {
      loser = m == 1 ? 3 : 1;
    } else {
      const Color shown = swatch::color(ownerSwatch);
      for (int k = 1; k <= 3 && loser == 0; ++k)
        if (swatch::color(optionSwatch[k - 1]) == shown) loser = optionSeat(m, k);
    }
    rules::upholdMove(match_, ruled, loser);
    engine().sound().play("lost");
    if (hint) hint->show(HintLine::loserText(options_, loser).c_str());
  } else {
    // The cup was somebody else's: the move is taken back.
    swatch::setColor(ownerSwatch, swatch::color(moverSwatch));
    rules::takeBackMove(match_, ruled);
    const Vec3 at = rules::cellToPosition(ruled.to, 5);
    GameObject* moved = nullptr;
    for (GameObject* cup : engine().findWithTag("unclicked"))
      if (cup->position() == at) {
        cup->setPosition(rules::cellToPosition(ruled.from, 5));
        moved = cup;
      }
    if (moveShow)
      moveShow->takenBack(moved);
    else
      engine().sound().play("takeback");
    if (hint) hint->show(hint::kTakenBack);
  }
}

Sequence ChallengePanel::resolve() {
  const int layout = options_.layout;
  const LastMove ruled = match_.lastMove;

  if (match_.computerChallenges) co_await wait(3.0);  // a computer's challenge is shown before it is resolved

  swatch::setColor(ownerSwatch, playerColour(options_, 1));
  show(ownerText, true);
  show(ownerFrame, true);
  co_await wait(0.4);

  struct Flash {
    int player;
    double wait;
  };
  static constexpr Flash kFourSeats[6] = {{4, 0.3}, {2, 0.2}, {3, 0.1}, {1, 0.1}, {4, 0.05}, {2, 0.5}};
  static constexpr Flash kTwoPlayers[6] = {{2, 0.3}, {1, 0.2}, {2, 0.1}, {1, 0.1}, {1, 0.05}, {2, 0.5}};
  for (const Flash& f : layout == 1 ? kTwoPlayers : kFourSeats) {
    swatch::setColor(ownerSwatch, playerColour(options_, f.player));
    co_await wait(f.wait);
  }

  Color owner;
  if (seatColour(options_, ruled.cup, owner)) swatch::setColor(ownerSwatch, owner);
  engine().sound().play("reveal");
  engine().sound().vibrate();
  co_await wait(4.0);

  carryOutVerdict(ruled);
  co_await wait(3.0);

  if (setup) {
    show(setup->challengeButton, false);
    show(setup->challengePanel, false);
  }
  match_.computerChallenges = false;
  match_.boardLocked = false;
  resumePlay();
}

}  // namespace wc
