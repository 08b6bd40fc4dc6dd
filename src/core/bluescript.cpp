#include "core/bluescript.h"

namespace wc {

void bluescript::Start() { spriteRenderer = gameObject()->get<SpriteRenderer>(); }
void bluescript::OnMouseDown() {}
void bluescript::OnMouseEnter() {}
void bluescript::OnMouseExit() {}

}  // namespace wc
