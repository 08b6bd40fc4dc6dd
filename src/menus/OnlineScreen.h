#pragma once
// "Online": a room on the match server, created with the two options screens' choices or
// joined by its code (typed on the screen's keys or a keyboard). While the room waits for
// its people it shows the code and the address to share; once the match starts it opens
// the match scene on the room's match.
#include <string>

#include "core/Match.h"
#include "core/OnlineSession.h"
#include "platform/Engine.h"

namespace wc {

class OnlineScreen : public ComponentOf<OnlineScreen> {
 public:
  OnlineScreen(Match& m, MatchOptions& o, OnlineSession& s) : match_(m), options_(o), session_(s) {}

  GameObject* home = nullptr;       // "Button create room", "Button join room"
  GameObject* entry = nullptr;      // the code entry: its text and keys, "Button join"
  GameObject* waiting = nullptr;    // "Text room code" and the address
  Text* codeEntry = nullptr;        // "Text code entry"
  Text* roomCode = nullptr;         // "Text room code"
  Text* roomLink = nullptr;         // "Text room link"
  Text* status = nullptr;           // "Text online status"
  std::function<void()> toOptions;  // the first options screen
  std::function<void()> toMenu;

  void start() override;
  void update() override;
  bool onTyped(char c) override;
  bool onBack() override;

  void createRoom();  // "Button create room"
  void openEntry();   // "Button join room"
  void type(char c);  // a key of the screen's own, or '\b'
  void submit();      // "Button join"
  void back();        // "Button back"

 private:
  enum class Shown { Home, Entry, Room };
  void show(Shown what);
  void refresh();

  Match& match_;
  MatchOptions& options_;
  OnlineSession& session_;
  Shown shown_ = Shown::Home;
  std::string typed_;
};

}  // namespace wc
