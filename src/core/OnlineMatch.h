#pragma once
// The match scene's side of an online room: it takes the states the server sends, puts each
// into the scene's Match (a picture no rule plays) and has the driver show it, hands the
// driver's intents to the server, and leaves the room from the pause panel or the end.
#include <functional>

#include "core/MatchDriver.h"
#include "core/OnlineSession.h"
#include "platform/Engine.h"

namespace wc {

class HintLine;
class MatchSetup;

class OnlineMatch : public ComponentOf<OnlineMatch>, public RemoteMatch {
 public:
  OnlineMatch(Match& picture, OnlineSession& session) : match_(picture), session_(session) {}

  MatchDriver* driver = nullptr;
  MatchSetup* pieces = nullptr;
  HintLine* hint = nullptr;
  std::function<void()> toMenu;

  void start() override;
  void update() override;
  void send(const turn::Intent& intent) override;
  // "Button leave" and the end's menu button: out of the room, to the menu.
  void leave();

 private:
  void showStates();
  // A frame when the session's lost connection is to be tried again.
  Sequence wakeForRetry(std::int64_t at);

  Match& match_;
  OnlineSession& session_;
  std::int64_t retryWaited_ = -1;
};

}  // namespace wc
