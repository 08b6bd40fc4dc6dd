/*
 * Cancels the selection by finding its objects through their tags and names, and swaps the
 * marker's sprite on hover. Movescript::pause stops the pointer handlers, but cancelSelection does
 * not test it, so it also works when called during a pause.
 */
#include "core/bluescript.h"

#include "core/Movescript.h"

namespace wc {

void bluescript::start() { spriteRenderer = gameObject()->get<SpriteRenderer>(); }

void bluescript::onPointerDown() {
  if (Movescript::pause) return;
  cancelSelection();
}

void bluescript::cancelSelection() {
  Engine& e = engine();
  std::vector<GameObject*> cups = e.findWithTag("clicked");
  if (!cups.empty()) cups.front()->setTag("unclicked");
  e.destroy(e.find("blue(Clone)"));
  for (GameObject* g : e.findWithTag("green")) e.destroy(g);
}

void bluescript::onPointerEnter() {
  if (!Movescript::pause && spriteRenderer) spriteRenderer->setSprite(sprite_red);
}
void bluescript::onPointerExit() {
  if (!Movescript::pause && spriteRenderer) spriteRenderer->setSprite(sprite_blue);
}

}  // namespace wc
