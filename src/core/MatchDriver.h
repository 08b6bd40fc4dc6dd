#pragma once
// Runs the match in the game scene: it starts the match (or goes on with one read back),
// hands every touch and press to the turn machine, runs the machine's timed steps on the
// scene's clock (which stands still during a pause), and has the scene show what the match
// is and what happened. Nothing here decides a rule.
#include <functional>

#include "core/Match.h"
#include "core/MatchAnnouncer.h"
#include "core/TurnMachine.h"
#include "platform/Engine.h"

namespace wc {

class ChallengePanel;
class HintLine;
class MatchSetup;
class MatchSummary;
class MoveShow;

// A match played elsewhere (on the match server): the driver hands it what a person does
// instead of running the turn machine, and shows what it is told.
class RemoteMatch {
 public:
  virtual ~RemoteMatch() = default;
  virtual void send(const turn::Intent& intent) = 0;
};

class MatchDriver : public ComponentOf<MatchDriver> {
 public:
  MatchDriver(Match& m, const MatchOptions& o) : match_(m), options_(o), announcer_(o) {}

  // What shows the match; the scene design sets them.
  MatchSetup* pieces = nullptr;  // cups, discs, markers, the wait object and the buttons
  MoveShow* moveShow = nullptr;
  ChallengePanel* panel = nullptr;
  HintLine* hint = nullptr;
  Text* status = nullptr;  // "Text Status"
  MatchSummary* summary = nullptr;
  // When set, the match is this remote one: the Match is only its picture.
  RemoteMatch* remote = nullptr;
  // A guided match (the tutorial) sets these: where the computers' chance comes from (the
  // engine's random source if none), whether the match goes to the store and the
  // statistics, which of a
  // person's touches and presses reach the match, and what is told after each change.
  Draws* draws = nullptr;
  bool saves = true;
  std::function<bool(const turn::Intent&)> allows;
  std::function<void(const turn::Events&)> changed;

  void start() override;

  // A touch on a cup or a marker standing on `cell`, or on the board between them.
  void touchCell(Cell cell);
  void touchBoard();
  // "Button challenge", the panel's option buttons, confirm and cancel.
  void challenge();
  void pick(int option);
  void confirm();
  void cancel();

  bool boardLocked() const { return turn::boardLocked(match_); }
  // The match was changed from outside the machine (a test, a scenario's hand-made
  // position): run what is due now and show the match as it stands.
  void refresh();
  // The remote match changed: the picture is already in the Match; these happened once.
  void showRemote(const turn::Events& events) { show(events); }

 private:
  void act(const turn::Intent& intent);
  void show(const turn::Events& events);
  void showState();
  // Waits for the machine's next step, if it has one, in place of any earlier wait.
  void schedule();
  Sequence runSteps();
  std::int64_t now() const { return clockMicros(); }
  Draws& drawsNow();

  Match& match_;
  const MatchOptions& options_;
  MatchAnnouncer announcer_;
};

}  // namespace wc
