#include "core/TurnMachine.h"

#include <algorithm>

#include "ai/ComputerPlayer.h"
#include "ai/OwnerBeliefs.h"
#include "core/MatchRules.h"
#include "core/MatchTexts.h"
#include "core/Reach.h"
#include "core/Seats.h"

namespace wc::turn {

namespace {

// The waits of a turn, in microseconds.
constexpr std::int64_t kCountdownText = 800'000;      // each "Challenge?" number, but the third
constexpr std::int64_t kHalfCountdownText = 400'000;  // the third is split by the computers' look
constexpr std::int64_t kBeforeBoard = 800'000;        // from the turn text to the board
constexpr std::int64_t kComputerThinks = 800'000;
constexpr std::int64_t kLostTurn = 3'000'000;
constexpr std::int64_t kEndButtons = 1'200'000;
constexpr std::int64_t kComputerChallengeShown = 3'000'000;  // before a computer's challenge is resolved
constexpr std::int64_t kOwnerAsked = 400'000;
constexpr std::int64_t kOwnerShown = 4'000'000;
constexpr std::int64_t kVerdictShown = 3'000'000;

std::int64_t micros(double seconds) { return static_cast<std::int64_t>(seconds * 1e6 + 0.5); }

// Seats on one side of the two teams; no seat shares a side in the other layouts.
bool sameSide(const MatchOptions& o, int a, int b) {
  const LayoutInfo& l = layoutInfo(o.layout);
  return isSeat(a) && isSeat(b) && l.side[a] != 0 && l.side[a] == l.side[b];
}

// The panel's options on a move by `mover`, as a person's challenge opens it: the seat each
// stands for and whether a person may pick it.
struct PanelOptions {
  int seat[3] = {};
  bool openToPerson[3] = {};
};
PanelOptions panelOptions(const MatchOptions& o, int mover) {
  PanelOptions p;
  if (layoutInfo(o.layout).oneChallenger) {
    // One challenger is possible: the other seat in play, on option 2.
    int other = 0;
    for (int seat = kSeats; seat >= 1; --seat)
      if (seat != mover && seats::inPlay(o, seat)) other = seat;
    p.seat[1] = other;
    p.openToPerson[1] = seats::playerMind(o, seats::playerNumber(other, o.layout)) == kHuman;
  } else {
    for (int k = 1; k <= 3; ++k) {
      const int seat = rules::challengeOptionSeat(mover, k);
      p.seat[k - 1] = seat;
      // An option is open to a person when the mind kept under its seat's number is a
      // person's; in the two-team layout never for the mover's partner.
      p.openToPerson[k - 1] = seats::playerMind(o, seat) == kHuman && !sameSide(o, seat, mover);
    }
  }
  return p;
}

// One call of the machine: the match, what it is played with, the clock's time of this
// step, and the events it makes.
class Turn {
 public:
  Turn(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws, Events& out)
      : m_(m), o_(o), now_(now), draws_(draws), out_(out) {}

  void begin() {
    rules::beginMatch(m_);
    forEachExpert([&](int seat) { ai::beliefsAtSetOut(m_.beliefs[seat], o_, seen()); });
    m_.tally.clockSeen = now_;
    resetPicture();
    m_.status.clear();
    startTimeline(Phase::TurnPass, 0);
    save();
  }

  void resume() {
    m_.tally.clockSeen = now_;  // the time away does not count
    resetPicture();
    m_.status.clear();
    if (!isCorner(m_.lastMove.from) && m_.lastMove.path.size() >= 2) emit(Event::Kind::TraceShown);
    if (m_.advanced && !m_.won && !m_.noWinner) {
      // At the start of the seat to move's turn, with the last move still open to challenge
      // if it was.
      if (m_.moveOpen) m_.challengeOffered = true;
      ++m_.timeline;
      startTurn();
    } else {
      startTimeline(Phase::TurnPass, 0);
    }
  }

  void apply(const Intent& in) {
    countTime();
    switch (in.kind) {
      case Intent::Kind::TouchCell: touchCell(in.cell); break;
      case Intent::Kind::TouchBoard:
        if (boardLocked(m_)) explainLockedTouch(std::nullopt);
        break;
      case Intent::Kind::Challenge:
        // A panel in which nobody could pick an option is not opened: the turn goes on.
        if (m_.challengeOffered && !personMayChallenge(m_, o_))
          hint(hint::kNobodyChallenges);
        else if (m_.challengeOffered)
          openPanel();
        break;
      case Intent::Kind::Pick: pick(in.option); break;
      case Intent::Kind::Confirm:
        if (m_.phase == Phase::Choosing) confirm();
        break;
      case Intent::Kind::Cancel:
        if (m_.phase == Phase::Choosing) callOff(hint::kCalledOff);
        break;
    }
  }

  // The step that is due now.
  void step() {
    countTime();
    switch (m_.phase) {
      case Phase::TurnPass: turnPass(); break;
      case Phase::Countdown: countdown(); break;
      case Phase::TurnStart: giveBoard(); break;
      case Phase::SittingOut: serveLostTurn(); break;
      case Phase::ComputerThinking: letSeatPlay(true); break;
      case Phase::Verdict: verdict(); break;
      case Phase::Over: showEndButtons(); break;
      default: break;
    }
  }

 private:
  static bool isCorner(Cell c) { return rules::isCorner(c.x, c.y); }

  // The match's length grows by the time since the machine last looked, until it ends.
  void countTime() {
    MatchTally& t = m_.tally;
    if (t.clockSeen && !m_.endShown && now_ > *t.clockSeen) t.lengthMicros += now_ - *t.clockSeen;
    t.clockSeen = now_;
  }
  // One more of something the player of `seat` did; a seat outside the table counts nowhere.
  void count(int seat, int PlayerTally::*what) {
    const int p = seats::playerNumber(seat, o_.layout);
    if (isSeat(p)) ++(m_.tally.player[p].*what);
  }

  void emit(Event::Kind k, std::string text = {}) {
    Event e{k};
    e.text = std::move(text);
    out_.push_back(std::move(e));
  }
  void sound(const char* name) { emit(Event::Kind::Sound, name); }
  void hint(std::string text) { emit(Event::Kind::Hint, std::move(text)); }
  // The match should go to the store; a finished match never does.
  void save() {
    if (!m_.won && !m_.noWinner) emit(Event::Kind::Save);
  }

  void at(Phase p, std::int64_t after, int step = 0) {
    m_.phase = p;
    m_.due = now_ + after;
    m_.step = step;
  }
  // A new course of the turn replaces whatever was due.
  void startTimeline(Phase p, std::int64_t after) {
    ++m_.timeline;
    at(p, after);
  }

  // What a scene shows of a match that has not started yet: no panel, no selection, no end.
  void resetPicture() {
    m_.selection.reset();
    m_.challenge = ChallengeState{};
    m_.challengeOffered = false;
    m_.endShown = false;
    m_.endButtonsShown = false;
    m_.restored = false;
  }

  bool computerAtTurnStart(int seat) const { return seats::playedByComputer(o_, seat, seats::Reading::PlayerMind); }
  bool computerByLevel(int seat) const { return seats::playedByComputer(o_, seat, seats::Reading::SeatLevel); }
  bool sameSide(int a, int b) const { return turn::sameSide(o_, a, b); }

  // ------------------------------------------------------------------ a person's touches

  void touchCell(Cell c) {
    if (!rules::onBoard(c.x, c.y)) return;
    const bool locked = boardLocked(m_);
    if (const auto& sel = m_.selection) {
      // The selection marker lies over the selected cup, the target markers on empty cells.
      if (c == sel->cup) {
        if (!locked) m_.selection.reset();
        return;
      }
      const auto target = std::find(sel->targets.begin(), sel->targets.end(), c);
      if (target != sel->targets.end()) {
        if (!locked) movePersonsCup(static_cast<std::size_t>(target - sel->targets.begin()));
        return;
      }
    }
    if (!cellcode::holdsCup(m_.board[c.x][c.y])) {
      if (locked) explainLockedTouch(std::nullopt);
      return;
    }
    if (locked) {
      explainLockedTouch(c);
      return;
    }
    select(c);
  }

  // Why a touch on the board did nothing: a touch on the open panel says nothing.
  void explainLockedTouch(std::optional<Cell> cup) {
    if (m_.challenge.shown) return;
    if (cup && m_.board[cup->x][cup->y] == cellcode::kLocked)
      hint(hint::kLocked);
    else if (m_.phase == Phase::Countdown)
      hint(hint::kCountdown);
    else if (computerAtTurnStart(m_.seatToMove))
      hint(hint::kComputer);
    else
      hint(hint::kWait);
  }

  void select(Cell c) {
    Grid& board = m_.board;
    const int seat = m_.seatToMove;
    // A selection always clears its marks; this clears any a broken one left behind.
    bool forced = false;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        if (board[x][y] == cellcode::kLandingMark || board[x][y] == cellcode::kSearchedMark)
          board[x][y] = cellcode::kEmpty;
        if (board[x][y] == seat + cellcode::kRevealed) forced = true;
      }
    const bool locked = board[c.x][c.y] == cellcode::kLocked;
    // While the seat has a revealed cup, that cup is the only one it may select.
    const bool notTheForcedCup = forced && board[c.x][c.y] != seat + cellcode::kRevealed;
    if (locked || notTheForcedCup) {
      hint(locked ? hint::kLocked : hint::kRevealedFirst);
      return;
    }
    if (m_.selection) {  // one selection at a time
      hint(hint::kLetGo);
      return;
    }
    rules::ReachTree tree;
    Selection sel{c, rules::personTargets(board, c, seat, &tree), {}};
    for (Cell t : sel.targets) sel.paths.push_back(tree.pathTo(t));
    const bool none = sel.targets.empty();
    m_.selection = std::move(sel);
    sound("select");
    if (none) hint(hint::kCannotMove);
  }

  void movePersonsCup(std::size_t target) {
    const Selection sel = *m_.selection;
    rules::MoveRequest move;
    move.seat = m_.seatToMove;
    move.from = sel.cup;
    move.to = sel.targets[target];
    move.path = sel.paths[target];
    const rules::MoveOutcome done = rules::carryOutMove(m_, o_, move);
    count(move.seat, &PlayerTally::moves);
    tellExperts(done, false);
    // A person's move of a revealed cup takes its disc with it and cannot be challenged.
    cupMoved(done, done.endedReveal);
    if (!m_.moveOpen) m_.challengeOffered = false;
    m_.selection.reset();
    startTimeline(Phase::TurnPass, 0);
    save();
  }

  // The scene's part of a move the rules carried out.
  void cupMoved(const rules::MoveOutcome& done, bool discsGone) {
    if (done.goal) {
      m_.challengeOffered = false;  // a goal move is never open to challenge
      if (done.revealed) {
        sound("reveal");
        emit(Event::Kind::Vibrate);
      }
    }
    Event e{Event::Kind::Moved};
    e.from = m_.lastMove.from;
    e.to = m_.lastMove.to;
    e.path = m_.lastMove.path;
    e.cup = done.cup;
    e.mover = m_.lastMove.mover;
    e.goal = done.goal;
    e.discsGone = discsGone;
    out_.push_back(std::move(e));
  }

  // ------------------------------------------------------------------ the turn on its own

  // A move, a pass or the match start has been made: the end, the countdown, or straight on.
  void turnPass() {
    if (m_.won) {
      over(texts::winnerText(o_, m_.seatToMove));
    } else if (m_.noWinner) {
      over(texts::kNoWinner);
      hint(texts::noWinnerHint(m_.noWinnerReason));
    } else if (!m_.skipCountdown) {
      m_.challengeChecked = false;
      if (m_.moveOpen) m_.challengeOffered = true;
      countdownText(0);
      at(Phase::Countdown, kCountdownText, kSecondText);
    } else {
      passTurnOn();
    }
  }

  void countdownText(int i) {
    m_.status = texts::kCountdown[i];
    sound("tick");
  }

  void countdown() {
    switch (m_.step) {
      case kSecondText:
        countdownText(1);
        at(Phase::Countdown, kCountdownText, kThirdText);
        break;
      case kThirdText:
        countdownText(2);
        at(Phase::Countdown, kHalfCountdownText, kComputersLook);
        break;
      case kComputersLook: {
        const std::uint64_t before = m_.timeline;
        computersLook();
        if (m_.timeline == before) at(Phase::Countdown, kHalfCountdownText, kLastText);
        break;
      }
      case kLastText:
        countdownText(3);
        at(Phase::Countdown, kCountdownText, kCountdownEnd);
        break;
      default: passTurnOn(); break;
    }
  }

  // After the countdown: the computers' look if it has not happened, the turn advance, the
  // knowledge carried with the moved cup, the save; then the start of the new seat's turn.
  // A computer's challenge in that look opens the panel, and the turn then waits for it.
  void passTurnOn() {
    const std::uint64_t before = m_.timeline;
    if (!m_.challengeChecked) computersLook();
    if (m_.moveOpen && !m_.challenge.shown)
      forEachExpert([&](int seat) {
        ai::beliefsAfterCountdown(m_.beliefs[seat], m_.knowledge[seat], seat, o_, m_.lastMove.to, m_.lastMove.mover);
      });
    m_.skipCountdown = false;
    rules::advanceTurn(m_, o_);
    m_.advanced = true;
    rules::transferKnowledge(m_);
    // A challenge under way is no turn start: the save stays at the last one, and the position
    // counts when the turn does start.
    if (!m_.challenge.shown) {
      rules::notePosition(m_);
      save();
    }
    m_.status = texts::turnText(o_, m_.seatToMove);
    if (m_.timeline != before) return;
    if (m_.noWinner) {
      startTimeline(Phase::TurnPass, 0);
      return;
    }
    startTurn();
  }

  // The seat to move's turn starts: its text, then its lost turns, or the board after a moment.
  void startTurn() {
    m_.status = texts::turnText(o_, m_.seatToMove);
    if (m_.turnsToSitOut[m_.seatToMove] != 0)
      sitOut();
    else
      at(Phase::TurnStart, kBeforeBoard);
  }

  void sitOut() {
    m_.status = texts::lostTurnText(o_, m_.seatToMove);
    at(Phase::SittingOut, kLostTurn);
  }

  void serveLostTurn() {
    --m_.turnsToSitOut[m_.seatToMove];
    count(m_.seatToMove, &PlayerTally::turnsSatOut);
    ++m_.turnsWithoutMove;  // a lost turn is a turn in which no cup moved
    rules::advanceTurn(m_, o_);
    rules::notePosition(m_);
    if (m_.noWinner) {
      startTimeline(Phase::TurnPass, 0);
      return;
    }
    save();
    if (m_.turnsToSitOut[m_.seatToMove] != 0) {
      sitOut();
      return;
    }
    m_.status = texts::turnText(o_, m_.seatToMove);
    giveBoard();
  }

  // A computer seat waits a moment and moves; a person gets the board.
  void giveBoard() {
    const int seat = m_.seatToMove;
    if (!rules::seatInPlay(o_, seat)) {
      m_.phase = Phase::Stalled;
      return;
    }
    if (computerAtTurnStart(seat))
      at(Phase::ComputerThinking, kComputerThinks);
    else
      letSeatPlay(false);
  }

  // The seat to move plays: a computer moves at once; a person whose only movable cup cannot
  // move passes the turn on without a countdown, and is told why; a person otherwise gets
  // the board.
  void letSeatPlay(bool byComputer) {
    const int seat = m_.seatToMove;
    if (byComputer) {
      computerMoves();
    } else if (rules::forcedCupStuck(m_, seat)) {
      rules::passWithoutMove(m_, o_);
      m_.skipCountdown = true;
      startTimeline(Phase::TurnPass, 0);
      hint(hint::kBoxedIn);
    } else {
      m_.phase = Phase::PersonToMove;
    }
  }

  ai::SeatView viewOf(int seat) {
    ai::SeatView view{seat, o_.seatLevel[seat], o_, m_.knowledge[seat],
                      ai::PublicMove{m_.lastMove.from, m_.lastMove.to, m_.lastMove.mover}};
    if (view.level == kExpert) {
      view.seen = &seen();
      view.turnsToSitOut = m_.turnsToSitOut;
      for (int k = 1; k <= kSeats; ++k)
        view.cupsLeft[k] = rules::seatInPlay(o_, k) ? cupsPerSeat(o_.cups) - rules::lockedInGoal(m_.board, k) : 0;
      view.beliefs = &m_.beliefs[seat];
    }
    return view;
  }

  // ------------------------------------------------------------------ what the Experts see

  // The board as every seat sees it: all hidden cups alike, locked and revealed cups as they are.
  const Grid& seen() {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const int v = m_.board[x][y];
        seen_[x][y] = isSeat(v) ? ai::kHiddenCup : cellcode::holdsCup(v) || v == cellcode::kCorner ? v : 0;
      }
    return seen_;
  }

  template <class Each>
  void forEachExpert(Each&& each) {
    for (int seat = 1; seat <= kSeats; ++seat)
      if (o_.seatLevel[seat] == kExpert && rules::seatInPlay(o_, seat)) each(seat);
  }

  // Every Expert seat reads the move just carried out: where from, where to, who moved it, and
  // what a goal line's disc or a revealed cup moved on showed of its owner.
  void tellExperts(const rules::MoveOutcome& done, bool forcedCup) {
    const LastMove& l = m_.lastMove;
    const bool locked = done.goal && done.cup == l.mover;
    const int shown = done.revealed || done.endedReveal ? done.cup : forcedCup ? l.mover : 0;
    forEachExpert([&](int seat) {
      ai::beliefsAfterMove(m_.beliefs[seat], m_.knowledge[seat], seat, o_, l.from, l.to, l.mover, shown, locked);
    });
  }

  void computerMoves() {
    const int s = m_.seatToMove;
    ai::Choice choice;
    if (isSeat(s))
      forEachExpert(
          [&](int seat) { ai::beliefsAtComputerTurn(m_.beliefs[seat], m_.knowledge[seat], seat, o_, seen(), s); });
    if (!m_.scriptedMoves.empty()) {
      // A scripted move: no memory upkeep and no search, so no draws.
      choice.move = m_.scriptedMoves.front();
      m_.scriptedMoves.erase(m_.scriptedMoves.begin());
      const Cell from = choice.move->from;
      choice.forcedCup = rules::onBoard(from.x, from.y) && m_.board[from.x][from.y] == s + cellcode::kRevealed;
    } else if (isSeat(s)) {
      ai::SeatView view = viewOf(s);
      choice = ai::chooseMove(view, draws_);
    }
    m_.plannedMove = choice.move;
    if (const std::optional<PlannedMove>& planned = m_.plannedMove) {
      rules::MoveRequest move;
      move.seat = s;
      move.from = planned->from;
      move.to = planned->to;
      move.byComputer = true;
      move.forcedCup = choice.forcedCup;
      // Its memory follows the cup only when a cup stood where it thought.
      move.memoryFollowsCup = cellcode::holdsCup(m_.board[planned->from.x][planned->from.y]);
      move.path = planned->path;
      const rules::MoveOutcome done = rules::carryOutMove(m_, o_, move);
      count(s, &PlayerTally::moves);
      tellExperts(done, choice.forcedCup);
      cupMoved(done, true);
      startTimeline(Phase::TurnPass, 0);
      save();
    } else {
      m_.skipCountdown = false;
      rules::passWithoutMove(m_, o_);
      startTimeline(Phase::TurnPass, 0);
    }
  }

  void over(std::string text) {
    emit(Event::Kind::Forget);
    emit(Event::Kind::Ended);
    m_.challengeOffered = false;
    m_.endShown = true;
    m_.status = std::move(text);
    emit(Event::Kind::TraceCleared);
    if (m_.won) sound("win");
    at(Phase::Over, kEndButtons, 0);
  }

  void showEndButtons() {
    m_.endButtonsShown = true;
    m_.step = 1;
  }

  // ------------------------------------------------------------------ challenges

  // The computer seats look at the last move; the first that challenges opens the panel.
 public:
  void computersLook() {
    considerChallenge();
    if (m_.computerChallenges) openPanel();
  }

  // The three seats after the mover in turn order, then the mover's own, each a computer by
  // its level; in the two teams the mover's partner never challenges it, but it still doubts
  // a cup of doubtful owner that its partner moves (two partners that each take one cup for
  // their own would otherwise ferry it back and forth for ever). Only a move still open to
  // challenge is examined.
  void considerChallenge() {
    m_.challengerSeat = 0;
    m_.computerChallenges = false;
    if (m_.moveOpen) {
      const Cell source = m_.lastMove.from;
      const int mover = m_.seatToMove;
      for (int i = 0; i < kSeats; ++i) {
        int seat = mover + i + 1;
        if (seat > kSeats) seat -= kSeats;
        const bool mayChallenge = !sameSide(seat, mover);
        const bool computer = computerByLevel(seat) && rules::onBoard(source.x, source.y);
        if (computer && (mayChallenge || seat != mover)) {
          ai::SeatView view = viewOf(seat);
          if (ai::decideChallenge(view, mayChallenge, draws_)) m_.computerChallenges = true;
        }
        if (m_.computerChallenges) {
          m_.challengerSeat = seat;
          break;
        }
      }
    }
    m_.challengeChecked = true;
  }

 private:
  // "Button challenge", or a computer seat's challenge: the panel opens on the last move,
  // and whatever the turn was doing stops.
  void openPanel() {
    // A goal move, a person's move of a revealed cup and a move already ruled on stand.
    if (!m_.moveOpen) return;
    m_.selection.reset();
    ++m_.timeline;
    m_.phase = Phase::Choosing;
    m_.challenge.shown = true;
    preparePanel();
    m_.challengeOffered = false;
    sound("challenge");
    emit(Event::Kind::Vibrate);
  }

  // The mover, the options and who may pick them; a computer's challenge is confirmed at once.
  void preparePanel() {
    ChallengeState& ch = m_.challenge;
    const int mover = m_.lastMove.mover;
    const bool byComputer = m_.computerChallenges;
    ch.mover = mover;
    ch.byComputer = byComputer;
    ch.choicesShown = true;
    ch.owner = ChallengeState::Owner::Hidden;
    ch.ownerTextShown = ch.loserTextShown = ch.calledOff = false;
    m_.status.clear();
    const PanelOptions options = panelOptions(o_, mover);
    const bool one = layoutInfo(o_.layout).oneChallenger;
    ch.picked = 0;
    for (int k = 1; k <= 3; ++k) {
      ch.optionSeat[k - 1] = options.seat[k - 1];
      // With three options a computer's challenge leaves none for a person.
      ch.openToPerson[k - 1] = options.openToPerson[k - 1] && (one || !byComputer);
      // A computer names the other seat with one challenger, else its own seat's option.
      if (byComputer && (one ? k == 2 : options.seat[k - 1] == m_.challengerSeat)) ch.picked = k;
    }
    if (byComputer) confirm();  // a computer's challenge needs no confirmation
  }

  void pick(int option) {
    if (m_.phase != Phase::Choosing || option < 1 || option > 3) return;
    if (m_.computerChallenges || !m_.challenge.openToPerson[option - 1]) return;
    if (layoutInfo(o_.layout).oneChallenger && option != 2) return;
    m_.challenge.picked = option;
  }

  void confirm() {
    m_.challenge.choicesShown = false;
    if (m_.challenge.picked == 0) {
      callOff(hint::kCalledOffUnpicked);
      return;
    }
    m_.challenge.ruled = m_.lastMove;
    m_.phase = Phase::Verdict;
    if (m_.computerChallenges)
      at(Phase::Verdict, kComputerChallengeShown, 0);  // a computer's challenge is shown before it is resolved
    else
      verdictStep(0);
  }

  // Closes the panel without a verdict; `why` goes on the hint line. A called-off challenge
  // leaves the move open, so the button comes back with it.
  void callOff(const char* why) {
    hint(why);
    ChallengeState& ch = m_.challenge;
    ch.choicesShown = false;
    ch.calledOff = true;
    m_.challengeOffered = m_.moveOpen;
    ch.shown = false;
    resumePlay();
  }

  // After a called-off challenge or a verdict: a turn that has not passed yet passes on at
  // once; otherwise the seat to move plays (a computer at once, by its level).
  void resumePlay() {
    if (!m_.advanced) {
      m_.skipCountdown = true;
      startTimeline(Phase::TurnPass, 0);
      return;
    }
    m_.status = texts::turnText(o_, m_.seatToMove);
    letSeatPlay(computerByLevel(m_.seatToMove));
  }

  void verdict() { verdictStep(m_.step); }

  void verdictStep(int k) {
    ChallengeState& ch = m_.challenge;
    const LastMove& ruled = ch.ruled;
    if (k == 0) {
      ch.owner = ChallengeState::Owner::Player;
      ch.ownerWho = 1;
      ch.ownerTextShown = true;
      at(Phase::Verdict, kOwnerAsked, kFirstFlash);
    } else if (k < kOwner) {
      const LayoutInfo::Flash& f = layoutInfo(o_.layout).flicker[k - kFirstFlash];
      ch.owner = ChallengeState::Owner::Player;
      ch.ownerWho = f.player;
      at(Phase::Verdict, micros(f.seconds), k + 1);
    } else if (k == kOwner) {
      if (isSeat(ruled.cup)) {
        ch.owner = ChallengeState::Owner::Seat;
        ch.ownerWho = ruled.cup;
      }
      sound("reveal");
      emit(Event::Kind::Vibrate);
      at(Phase::Verdict, kOwnerShown, kRuling);
    } else if (k == kRuling) {
      rule();
      at(Phase::Verdict, kVerdictShown, kClose);
    } else {
      m_.challengeOffered = false;
      ch.shown = false;
      m_.computerChallenges = false;
      resumePlay();
    }
  }

  // The verdict on the move as it stood when challenged: shown, said and done.
  void rule() {
    ChallengeState& ch = m_.challenge;
    const LastMove ruled = ch.ruled;
    ch.ownerTextShown = false;
    ch.loserTextShown = true;
    ch.owner = ChallengeState::Owner::Seat;
    const int challenger = ch.optionSeat[ch.picked - 1];
    count(challenger, &PlayerTally::challengesMade);
    if (ruled.cup == ruled.mover) {
      // The cup was the mover's own: the challenger loses a turn.
      const int loser = challenger;
      ch.ownerWho = loser;
      rules::upholdMove(m_, ruled, loser);
      forEachExpert([&](int seat) { ai::beliefsAfterVerdict(m_.beliefs[seat], ruled.to, ruled.to, ruled.cup); });
      sound("lost");
      hint(texts::loserText(o_, loser));
    } else {
      // The cup was somebody else's: the move is taken back.
      ch.ownerWho = ruled.mover;
      count(challenger, &PlayerTally::challengesWon);
      rules::takeBackMove(m_, ruled);
      forEachExpert([&](int seat) { ai::beliefsAfterVerdict(m_.beliefs[seat], ruled.to, ruled.from, ruled.cup); });
      Event e{Event::Kind::TakenBack};
      e.from = ruled.from;
      e.to = ruled.to;
      out_.push_back(std::move(e));
      hint(hint::kTakenBack);
    }
    save();
  }

  Match& m_;
  const MatchOptions& o_;
  std::int64_t now_;
  Draws& draws_;
  Events& out_;
  Grid seen_ = {};
};

}  // namespace

bool personMayChallenge(const Match& m, const MatchOptions& o) {
  const PanelOptions options = panelOptions(o, m.lastMove.mover);
  return std::any_of(std::begin(options.openToPerson), std::end(options.openToPerson), [](bool open) { return open; });
}

std::optional<std::int64_t> nextDue(const Match& m) {
  if (!hasStepDue(m)) return std::nullopt;
  return m.due;
}

namespace {
// Every step due at or before `now`, each at the time it was due, after `out`'s events.
void runDue(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws, Events& out) {
  for (int i = 0; i < kMaxStepsAtOnce && hasStepDue(m) && m.due <= now; ++i) Turn(m, o, m.due, draws, out).step();
}

// What `first` does at `now`, then every step that made due at once.
template <class First>
Events thenDue(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws, First&& first) {
  Events out;
  Turn turn(m, o, now, draws, out);
  first(turn);
  runDue(m, o, now, draws, out);
  return out;
}
}  // namespace

Events advance(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws) {
  Events out;
  runDue(m, o, now, draws, out);
  return out;
}

void computersLook(Match& m, const MatchOptions& o, Draws& draws) {
  Events none;
  Turn(m, o, 0, draws, none).considerChallenge();
}

Events begin(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws) {
  return thenDue(m, o, now, draws, [](Turn& t) { t.begin(); });
}

Events resume(Match& m, const MatchOptions& o, std::int64_t now, Draws& draws) {
  return thenDue(m, o, now, draws, [](Turn& t) { t.resume(); });
}

Events apply(Match& m, const MatchOptions& o, const Intent& intent, std::int64_t now, Draws& draws) {
  return thenDue(m, o, now, draws, [&intent](Turn& t) { t.apply(intent); });
}

}  // namespace wc::turn
