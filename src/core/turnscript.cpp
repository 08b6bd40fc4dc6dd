#include "core/turnscript.h"

namespace wc {

void turnscript::Start() {}
void turnscript::Update() {}

void turnscript::resetStatics() {
  turn = 0;
  won = false;
  move_open = false;
  advanced = false;
  for (int& v : lost_turn) v = 0;
}

}  // namespace wc
