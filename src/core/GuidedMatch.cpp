/*
 * Leads a person through a list of steps on a match it only reads. allows() checks each intent
 * against the current step and hints at the right touch when it refuses one; changed() counts
 * moves and enters further steps once the match state shows the current one is done. An allowed
 * intent therefore does not advance the guide by itself. Entering a step shows and announces its
 * text and places the frame; entering past the last one shows the ready text and later calls
 * finished.
 */
#include "core/GuidedMatch.h"

#include "core/BoardRules.h"
#include "core/HintLine.h"

namespace wc {

namespace {
// The gentle word for a touch the step did not ask for.
const char* wrongHint(GuideStep::Kind k) {
  switch (k) {
    case GuideStep::Kind::Touch: return "Tap the cell in the yellow frame";
    case GuideStep::Kind::Challenge: return "Tap Challenge! in the yellow frame";
    case GuideStep::Kind::Pick: return "Tap your colour in the yellow frame";
    case GuideStep::Kind::Confirm: return "Tap Challenge! to confirm";
    case GuideStep::Kind::Watch: break;
  }
  return "Just watch for a moment";
}

// The frame's bars and its margin round what it marks, canvas pixels; round a colour of the
// panel close and thin, clear of the panel's caption above the colours.
constexpr float kBar = 12, kMargin = 10;
constexpr float kPickBar = 8, kPickMargin = 2;
}  // namespace

void GuidedMatch::start() { enter(0); }

void GuidedMatch::enter(std::size_t step) {
  step_ = step;
  // The counts as they stand now, so that only later moves can end the step: entered at 2 computer
  // moves, a ComputerMoved step ends at 3.
  computerAtStep_ = computerMoves_;
  personAtStep_ = personMoves_;
  const GuideStep* s = current();
  if (!s) {
    over_ = true;
    if (text) text->setText(kReady);
    if (focus) focus->setActive(false);
    engine().announce(wordsFor(kReady));
    startSequence(leaveLater());
    return;
  }
  if (text) text->setText(s->text);
  engine().announce(wordsFor(s->text));
  placeFocus();
}

Sequence GuidedMatch::leaveLater() {
  co_await wait(kReadySeconds);
  if (finished) finished();
}

void GuidedMatch::placeFocus() {
  // Noted before the early return, so that update() does not come back here every time when there
  // is no focus.
  placedFor_ = engine().layout();
  const GuideStep* s = current();
  if (!focus) return;
  Vec2 centre{}, size{};
  GameObject* target = nullptr;
  switch (s ? s->kind : GuideStep::Kind::Watch) {
    case GuideStep::Kind::Touch: {
      const Scene* scene = engine().scene();
      if (!scene) break;
      const Vec3 at = rules::cellToPosition(s->cell, 0);
      centre = scene->camera.worldToCanvas({at.x, at.y});
      const float cell = 0.675f * scene->camera.pixelsPerUnit;
      size = {cell, cell};
      focus->setActive(true);
      break;
    }
    case GuideStep::Kind::Challenge: target = challengeButton; break;
    // Options count from 1; one outside 1 to 3 leaves no target, and the frame is hidden.
    case GuideStep::Kind::Pick: target = s->option >= 1 && s->option <= 3 ? optionFrame[s->option - 1] : nullptr; break;
    case GuideStep::Kind::Confirm: target = confirmButton; break;
    case GuideStep::Kind::Watch: break;
  }
  if (target) {
    centre = {target->position().x, target->position().y};
    size = target->size;
  }
  // Still zero when there is nothing to mark: a Watch step, no scene or no target.
  if (size.x <= 0) {
    focus->setActive(false);
    return;
  }
  const bool pick = s && s->kind == GuideStep::Kind::Pick;
  const float thick = pick ? kPickBar : kBar, margin = pick ? kPickMargin : kMargin;
  focus->setActive(true);
  focus->setPosition({centre.x, centre.y, 0});
  focus->size = {size.x + 2 * (margin + thick), size.y + 2 * (margin + thick)};
  // From the centre to the middle of each bar. For a Pick 100 wide, hw = 50 + 2 + 4 = 56, and the
  // horizontal bars are 2 * 56 + 8 = 120 long, the same as the focus width.
  const float hw = size.x / 2 + margin + thick / 2, hh = size.y / 2 + margin + thick / 2;
  const Vec2 at[4] = {{0, -hh}, {0, hh}, {-hw, 0}, {hw, 0}};
  const Vec2 bar[4] = {
      {2 * hw + thick, thick}, {2 * hw + thick, thick}, {thick, 2 * hh + thick}, {thick, 2 * hh + thick}};
  for (int i = 0; i < 4 && i < static_cast<int>(focus->children().size()); ++i) {
    GameObject* b = focus->children()[static_cast<std::size_t>(i)].get();
    b->setPosition({centre.x + at[i].x, centre.y + at[i].y, 0});
    b->size = bar[i];
  }
  markDirty();
}

void GuidedMatch::update() {
  if (engine().layout() != placedFor_) placeFocus();
}

void GuidedMatch::wrong(const char* why) {
  if (hint) hint->show(why);
  engine().announce(wordsFor(why));
}

bool GuidedMatch::allows(const turn::Intent& in) {
  const GuideStep* s = current();
  // Once the guide is over, intents are refused without a hint.
  if (over_ || !s) return false;
  using Kind = turn::Intent::Kind;
  bool ok = false;
  switch (s->kind) {
    case GuideStep::Kind::Touch: ok = in.kind == Kind::TouchCell && in.cell == s->cell; break;
    case GuideStep::Kind::Challenge: ok = in.kind == Kind::Challenge; break;
    case GuideStep::Kind::Pick: ok = in.kind == Kind::Pick && in.option == s->option; break;
    case GuideStep::Kind::Confirm: ok = in.kind == Kind::Confirm; break;
    case GuideStep::Kind::Watch: break;
  }
  if (!ok) wrong(wrongHint(s->kind));
  return ok;
}

// Whether the match has done what the current step asks for.
bool GuidedMatch::watchOver() const {
  const GuideStep* s = current();
  if (!s) return false;
  const Match& m = match_;
  switch (s->kind) {
    case GuideStep::Kind::Touch:
      // Selecting the cup and landing on the cell both count; the move must be newer than the
      // step, since lastMove may still hold an earlier one.
      return (m.selection && m.selection->cup == s->cell) || (personMoves_ > personAtStep_ && m.lastMove.to == s->cell);
    case GuideStep::Kind::Challenge: return m.challenge.shown;
    case GuideStep::Kind::Pick: return m.challenge.picked == s->option;
    case GuideStep::Kind::Confirm: return m.phase == Phase::Verdict;
    case GuideStep::Kind::Watch:
      if (s->until == GuideStep::Until::ComputerMoved) return computerMoves_ > computerAtStep_;
      return m.phase == Phase::PersonToMove && m.seatToMove == person_ && !m.challenge.shown;
  }
  return false;
}

void GuidedMatch::changed(const turn::Events& events) {
  for (const turn::Event& ev : events)
    if (ev.kind == turn::Event::Kind::Moved) ++(ev.mover == computer_ ? computerMoves_ : personMoves_);
  // One change can finish several steps, so the loop goes on until one is still open; past the
  // last, current() is null and ends it.
  if (over_) return;
  while (current() && watchOver()) enter(step_ + 1);
}

void GuidedMatch::skip() {
  if (finished) finished();
}

}  // namespace wc
