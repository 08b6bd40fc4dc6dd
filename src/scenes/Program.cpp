#include "scenes/Program.h"

#include "ai/AIscript.h"
#include "core/Movescript.h"
#include "core/SetBoardscript.h"
#include "core/greenscript.h"
#include "core/turnscript.h"
#include "menus/Settings2script.h"
#include "menus/Settingsscript.h"
#include "scenes/SceneDesigns.h"

namespace wc {

void resetProgramState() {
  SetBoardscript::resetStatics();
  turnscript::resetStatics();
  greenscript::resetStatics();
  Movescript::resetStatics();
  AIscript::resetStatics();
  Settingsscript::resetStatics();
  Settings2script::resetStatics();
}

void registerScenes(Engine& e) { scenes::registerAll(e); }

}  // namespace wc
