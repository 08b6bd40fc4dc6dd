#include "platform/Engine.h"
#include "scenes/SceneDesigns.h"

namespace wc::scenes {

void registerAll(Engine& e) {
  e.registerScene(kFirstScene, designSplash);
  e.registerScene("Game", designGame);
}

}  // namespace wc::scenes
