#pragma once
#include "../SceneSleep.h"
#include "../Services.h"

namespace wc::desktop {

// Links open in the user's browser, quitting ends the loop, and the screen saver is held
// off while the scene that asked the screen to stay awake is shown.
class DesktopSystem : public System {
 public:
  void openURL(const std::string& url) override;
  void quit() override { quitRequested = true; }
  void setSleepTimeout(int seconds) override { sleep_.set(seconds); }
  double utcMillis() override;
  // As gettext reads them: LANGUAGE (a list) unless the locale is C, then the locale of
  // LC_ALL, else LC_MESSAGES, else LANG.
  std::vector<std::string> languages() override;
  // After frames: lets the screen saver run or holds it off, as the scene on screen wants.
  void applySleep();
  bool quitRequested = false;

 private:
  SceneSleep sleep_;
};

}  // namespace wc::desktop
