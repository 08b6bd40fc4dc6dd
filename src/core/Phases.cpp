#include "core/Phases.h"

namespace wc::turn {

bool boardLocked(const Match& m) { return m.phase != Phase::PersonToMove; }

bool hasStepDue(const Match& m) {
  switch (m.phase) {
    case Phase::TurnPass:
    case Phase::Countdown:
    case Phase::TurnStart:
    case Phase::SittingOut:
    case Phase::ComputerThinking:
    case Phase::Verdict: return true;
    case Phase::Over: return m.step == 0;
    default: return false;
  }
}

// The end stays shown for good; a verdict runs on the panel, not on its own.
bool turnRunning(const Match& m) { return m.phase == Phase::Over || (hasStepDue(m) && m.phase != Phase::Verdict); }

bool turnPassesNext(const Match& m) { return m.phase == Phase::Verdict && m.step == kClose && !m.advanced; }

}  // namespace wc::turn
