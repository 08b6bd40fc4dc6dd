#pragma once
#include "platform/Engine.h"

namespace wc {

// Navigation buttons: each loads one screen by its name.
class Navigation : public ComponentOf<Navigation> {
 public:
  void toCredits();
  void toMatchOptions();
  void toPlayers();
  void toHowTo1();
  void toHowTo2();
  void toHowTo3();
  void toMenu();  // also asks for the full-screen advert
  void toGame();
  void toLinks();     // the links page, "Dezadu"
  void toOnline();    // rooms on the match server, "Online"
  void toTutorial();  // the guided first match
  void toStatistics();
};

}  // namespace wc
