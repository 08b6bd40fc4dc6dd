/*
 * Runs the online room screen as three panels, one shown at a time, over a session held by
 * reference. Presses and typed characters change the typed code or the session, and refresh() then
 * redraws the texts from both. Each update polls the session and refreshes when it reports a
 * change. Once the stage is Playing, refresh() fills the shared options and match from the room
 * and loads the game scene instead of drawing.
 */
#include "menus/OnlineScreen.h"

#include "lang/Translate.h"
#include "online/PublicPicture.h"

namespace wc {

namespace {
using Stage = OnlineSession::Stage;
}

void OnlineScreen::start() {
  engine().setCatchBack(true);
  if (!session_.joinOnOpen.empty()) {
    // The page's address named a room: into it at once.
    typed_ = session_.joinOnOpen;
    // Cleared once copied, so a later start() does not join the same room again.
    session_.joinOnOpen.clear();
    submit();
    return;
  }
  const Stage stage = session_.stage();
  if (stage == Stage::Connecting || stage == Stage::Waiting) {
    show(Shown::Room);
  } else if (session_.rejoinKept()) {
    show(Shown::Room);  // back to the seat this device had
  } else {
    show(Shown::Home);
  }
  refresh();
}

void OnlineScreen::show(Shown what) {
  shown_ = what;
  if (home) home->setActive(what == Shown::Home);
  if (entry) entry->setActive(what == Shown::Entry);
  if (waiting) waiting->setActive(what == Shown::Room);
}

void OnlineScreen::update() {
  if (session_.poll(clockMicros())) refresh();
}

void OnlineScreen::refresh() {
  std::string line;
  switch (session_.stage()) {
    case Stage::Idle: break;
    case Stage::Connecting: line = onlinewords::kConnecting; break;
    case Stage::Waiting: {
      line = onlinewords::kWaiting;
      if (session_.latest && !session_.latest->waiting.empty()) {
        std::string players;
        // The separator goes before each number but the first: 2 and 4 give "2 4".
        for (int p : session_.latest->waiting) players += (players.empty() ? "" : " ") + std::to_string(p);
        line = lang::format(onlinewords::kWaitingFor, {players});
      }
      break;
    }
    case Stage::Playing: {
      // The match has started: the scene draws it from the room's own picture.
      options_ = online::optionsFrom(session_.roomOptions());
      // Reset first, so that values picture() does not write are not left over from an earlier
      // match.
      match_ = Match{};
      if (session_.latest) online::picture(*session_.latest, match_, true);
      match_.restored = true;  // set out as it stands
      session_.states.clear();
      engine().loadScene("Game");
      return;
    }
    case Stage::Failed: line = session_.problem(); break;
  }
  if (status) status->setText(line);
  if (roomCode) roomCode->setText(session_.room().empty() ? "....." : session_.room());
  if (roomLink) roomLink->setText(session_.shareUrl());
  if (codeEntry) {
    // Padding is done on a copy: typed_ keeps its real length, which submit() and type() test.
    std::string shownCode = typed_;
    while (shownCode.size() < static_cast<std::size_t>(online::kCodeLength)) shownCode += '_';
    codeEntry->setText(shownCode);
  }
}

void OnlineScreen::createRoom() {
  session_.choosing = true;
  if (toOptions) toOptions();
}

void OnlineScreen::openEntry() {
  typed_.clear();
  show(Shown::Entry);
  refresh();
}

void OnlineScreen::type(char c) {
  if (shown_ != Shown::Entry) return;
  if (c == '\b') {
    if (!typed_.empty()) typed_.pop_back();
  } else if (typed_.size() < static_cast<std::size_t>(online::kCodeLength) &&
             online::kCodeAlphabet.find(c) != std::string_view::npos) {
    typed_ += c;
  }
  refresh();
}

void OnlineScreen::submit() {
  if (typed_.size() != static_cast<std::size_t>(online::kCodeLength)) return;
  session_.join(typed_);
  show(Shown::Room);
  refresh();
}

bool OnlineScreen::onTyped(char c) {
  if (shown_ != Shown::Entry) return false;
  if (c == '\n')
    submit();
  else
    type(c);
  // Reported as handled even when type() refused the character or submit() found the code too
  // short.
  return true;
}

void OnlineScreen::back() {
  // Waiting in a room and going back leaves it.
  if (shown_ == Shown::Room && session_.stage() != Stage::Idle) session_.leave();
  // From the entry or the room, Back goes to the home panel first; a second Back goes to the menu.
  if (shown_ != Shown::Home) {
    show(Shown::Home);
    refresh();
    return;
  }
  if (toMenu) toMenu();
}

bool OnlineScreen::onBack() {
  back();
  return true;
}

}  // namespace wc
