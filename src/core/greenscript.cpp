#include "core/greenscript.h"

namespace wc {

void greenscript::Start() { spriteRenderer = gameObject()->get<SpriteRenderer>(); }
void greenscript::OnMouseDown() {}
void greenscript::OnMouseEnter() {}
void greenscript::OnMouseExit() {}

void greenscript::resetStatics() {
  for (int& v : lost_turn) v = 0;
}

}  // namespace wc
