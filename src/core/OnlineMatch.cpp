/*
 * Carries data both ways between the session and the scene. Each update polls the session, then
 * empties its queue of states into the match picture and the driver, and its queue of refusals
 * into the hint line; intents come back through send as client messages.
 */
#include "core/OnlineMatch.h"

#include "core/HintLine.h"
#include "core/MatchSetup.h"
#include "core/MatchTexts.h"
#include "online/PublicPicture.h"

namespace wc {

void OnlineMatch::start() { showStates(); }

void OnlineMatch::update() {
  session_.poll(clockMicros());
  showStates();
  // retryWaited_ holds the retry time already being waited for, so the frames that see the same
  // time again start no second sequence.
  if (auto at = session_.retryAt(); at && *at != retryWaited_) {
    retryWaited_ = *at;
    startSequence(wakeForRetry(*at));
  }
}

Sequence OnlineMatch::wakeForRetry(std::int64_t at) { co_await waitUntil(at); }

void OnlineMatch::showStates() {
  while (!session_.states.empty()) {
    const online::PublicState s = std::move(session_.states.front());
    session_.states.pop_front();
    online::Pictured p = online::picture(s, match_, false);
    if (p.setOut && pieces) pieces->setOutPieces();
    if (driver) driver->showRemote(p.events);
  }
  while (!session_.refusals.empty()) {
    const online::Refusal r = std::move(session_.refusals.front());
    session_.refusals.pop_front();
    // A touch out of turn reads as it does at a table; the rest as the server says it.
    if (hint) hint->show(r.code == "not_your_turn" ? hint::kWait : r.message.c_str());
  }
}

void OnlineMatch::send(const turn::Intent& intent) {
  using I = turn::Intent::Kind;
  using K = online::ClientMessage::Kind;
  // Touch is the kind a touched cell goes out with; the other cases that are sent replace it.
  online::ClientMessage m{K::Touch};
  switch (intent.kind) {
    case I::TouchCell: m.cell = intent.cell; break;
    case I::TouchBoard: return;  // nothing to ask the server
    case I::Challenge: m.kind = K::Challenge; break;
    case I::Pick:
      m.kind = K::Pick;
      m.option = intent.option;
      break;
    case I::Confirm: m.kind = K::Confirm; break;
    case I::Cancel: m.kind = K::Cancel; break;
  }
  session_.send(m);
}

void OnlineMatch::leave() {
  session_.leave();
  if (toMenu) toMenu();
}

}  // namespace wc
