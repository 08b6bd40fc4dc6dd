#pragma once
// The guided first match: a real match on the turn machine, where one short instruction at a
// time ("Text tutorial") says what to do next and a frame ("Tutorial focus") marks the cell
// or the button to touch. Only what the step asks for reaches the match; any other touch or
// press gets a gentle hint on the hint line, and the step waits. Steps that only watch end
// when the match has got where they wait for. After the last step: "You are ready to play",
// and then `finished`.
#include <cstdint>
#include <functional>
#include <span>

#include "core/Match.h"
#include "core/TurnMachine.h"
#include "platform/Engine.h"

namespace wc {

class HintLine;

struct GuideStep {
  enum class Kind : std::uint8_t {
    Touch,      // touch `cell` (a cup to select it, or a target marker to move there)
    Challenge,  // press "Button challenge"
    Pick,       // press option `option` of the panel
    Confirm,    // press the panel's "Button challenge2"
    Watch,      // no touch: wait until `until`
  } kind;
  const char* text;
  Cell cell{};
  int option = 0;
  enum class Until : std::uint8_t {
    ComputerMoved,  // the computer has made its next move
    PersonToMove,   // the person has the board again
  } until = Until::PersonToMove;
};

class GuidedMatch : public ComponentOf<GuidedMatch> {
 public:
  static constexpr const char* kReady = "You are ready to play";
  static constexpr double kReadySeconds = 3.0;

  GuidedMatch(const Match& m, std::span<const GuideStep> steps, int personSeat, int computerSeat)
      : match_(m), steps_(steps), person_(personSeat), computer_(computerSeat) {}

  Text* text = nullptr;         // "Text tutorial"
  GameObject* focus = nullptr;  // "Tutorial focus", with its four bars as children
  HintLine* hint = nullptr;     // the match's "Text hint"
  GameObject* challengeButton = nullptr;
  GameObject* optionFrame[3] = {};  // the panel's colours, "white 1" to "white 3"
  GameObject* confirmButton = nullptr;
  std::function<void()> finished;  // the way out: the menu

  void start() override;
  void update() override;
  // What the driver asks before a person's intent reaches the match.
  bool allows(const turn::Intent& intent);
  // What the driver tells after every change of the match.
  void changed(const turn::Events& events);
  // "Button skip tutorial".
  void skip();

  std::size_t stepIndex() const { return step_; }

 private:
  const GuideStep* current() const { return step_ < steps_.size() ? &steps_[step_] : nullptr; }
  void enter(std::size_t step);
  bool watchOver() const;
  void placeFocus();
  void wrong(const char* why);
  Sequence leaveLater();

  const Match& match_;
  std::span<const GuideStep> steps_;
  int person_;
  int computer_;
  std::size_t step_ = 0;
  int computerMoves_ = 0;   // the computer's moves so far
  int personMoves_ = 0;     // the person's
  int computerAtStep_ = 0;  // both when the current step began
  int personAtStep_ = 0;
  bool over_ = false;
  Layout placedFor_ = Layout::Portrait;
};

}  // namespace wc
