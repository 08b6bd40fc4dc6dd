#pragma once
// The match's screen as the game and the guided first match both build it: the board, its
// pieces and templates, the status, the buttons, the hint line, the challenge panel, the
// keyboard's ring and the driver that runs the match; the pause panel and the summary only in
// a real match (`real`), which may be one on the match server (`session`).
#include <memory>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {
class ChallengePanel;
class HintLine;
class MatchDriver;
class MatchSetup;
class OnlineSession;
}  // namespace wc

namespace wc::scenes {

struct MatchScreen {
  MatchDriver* driver = nullptr;
  MatchSetup* setup = nullptr;
  HintLine* hint = nullptr;
  ChallengePanel* panel = nullptr;
  std::unique_ptr<GameObject> driverObject;  // added last, by finishMatchScreen
};

MatchScreen addMatchScreen(Scene& s, Match& m, const MatchOptions& o, bool real, OnlineSession* session = nullptr);
// Adds the driver's object after everything else the design made, and the landscape layout.
void finishMatchScreen(Scene& s, MatchScreen& screen);

}  // namespace wc::scenes
