#include "platform/Engine.h"
#include "scenes/SceneDesigns.h"

namespace wc::scenes {

void registerAll(Engine& e) {
  e.registerScene(kFirstScene, designSplash);
  e.registerScene("Game", designGame);
  e.registerScene("Menu", designMenu);
  e.registerScene("Setting 1", designSetting1);
  e.registerScene("Setting 2", designSetting2);
  e.registerScene("How to 1", designHowTo1);
  e.registerScene("How to 2", designHowTo2);
  e.registerScene("How to 3", designHowTo3);
  e.registerScene("Credits", designCredits);
  e.registerScene("Dezadu", designDezadu);
}

}  // namespace wc::scenes
