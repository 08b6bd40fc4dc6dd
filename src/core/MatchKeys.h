#pragma once
// The match by keys. The arrows move "Keyboard focus" over the cells (shown once a key is
// used, gone at the next touch or click and while Tab has put the focus on a button), and
// Enter or Space acts on the cell under it as a touch there. C presses "Button challenge".
// While the challenge panel asks, 1 to 4 pick an option, Enter confirms and Backspace calls
// the challenge off. The focused cell is said to a screen reader, and so is a selection.
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MatchDriver;

class MatchKeys : public ComponentOf<MatchKeys> {
 public:
  MatchKeys(const Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* ring = nullptr;             // "Keyboard focus"
  GameObject* challengeButton = nullptr;  // "Button challenge"
  MatchDriver* driver = nullptr;

  void start() override;
  void update() override;
  bool onKey(Key k) override;
  // The cell under the ring.
  Cell cell() const { return cell_; }

 private:
  bool ringWanted() const;
  void showRing();
  bool panelAsks() const { return match_.challenge.shown && match_.challenge.choicesShown; }

  const Match& match_;
  const MatchOptions& options_;
  Cell cell_{3, 0};
  bool placed_ = false;  // the ring has been put on a cell by a key
};

}  // namespace wc
