#pragma once
#include "../Services.h"

namespace wc::desktop {

// Links open in the user's browser, quitting ends the loop, and the screen saver is held
// off while the game asks the screen to stay awake.
class DesktopSystem : public System {
 public:
  void openURL(const std::string& url) override;
  void quit() override { quitRequested = true; }
  void setSleepTimeout(int seconds) override;
  double utcMillis() override;
  bool quitRequested = false;
};

}  // namespace wc::desktop
