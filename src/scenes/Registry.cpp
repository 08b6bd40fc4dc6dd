#include "platform/Engine.h"
#include "scenes/SceneDesigns.h"

namespace wc::scenes {

void registerAll(Engine& e, Match& m, MatchOptions& o) {
  e.registerScene(kFirstScene, designSplash);
  e.registerScene("Game", [&m, &o](Scene& s) { designGame(s, m, o); });
  e.registerScene("Menu", [&m, &o](Scene& s) { designMenu(s, m, o); });
  e.registerScene("Setting 1", [&o](Scene& s) { designSetting1(s, o); });
  e.registerScene("Setting 2", [&o](Scene& s) { designSetting2(s, o); });
  e.registerScene("How to 1", designHowTo1);
  e.registerScene("How to 2", designHowTo2);
  e.registerScene("How to 3", designHowTo3);
  e.registerScene("Credits", designCredits);
  e.registerScene("Dezadu", designDezadu);
}

}  // namespace wc::scenes
