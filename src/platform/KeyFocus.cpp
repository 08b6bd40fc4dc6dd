// The keyboard's way through a screen: the focus among the buttons, a key's press of the
// focused one, the keys the game's components take, and what is said to a screen reader.
#include <algorithm>
#include <optional>

#include "Engine.h"
#include "SortStable.h"

namespace wc {

namespace {
const std::string kNoCaption;

const Text* textOf(const GameObject& o) {
  if (const Text* t = o.get<Text>()) return t;
  for (auto& c : o.children())
    if (const Text* t = textOf(*c)) return t;
  return nullptr;
}
}  // namespace

void Engine::setKeyboardInUse(bool on) {
  if (keyboardInUse_ == on) return;
  keyboardInUse_ = on;
  bumpRevision();  // the rings come or go
}

// A button a touch at its centre would press now: shown, bound, reachable, and not under
// another button (a panel's veil over a screen covers every button of the screen).
bool Engine::focusable(const GameObject* o) const {
  if (!o || o->removing || !o->ui() || !o->activeInHierarchy() || !reachable(o)) return false;
  const Button* b = o->get<Button>();
  if (!b || !b->onClick) return false;
  return buttonAt({o->position().x, o->position().y}) == o;
}

std::vector<GameObject*> Engine::focusableButtons() const {
  std::vector<GameObject*> out;
  forEachShown([&](GameObject& o) {
    if (focusable(&o)) out.push_back(&o);
  });
  sortStable(out, [](const GameObject* a, const GameObject* b) { return a->position().y < b->position().y; });
  // A button whose centre lies within half the height of the first of a row from that
  // first one's centre is on the same row; each row reads from the left.
  std::size_t row = 0;
  while (row < out.size()) {
    const GameObject* first = out[row];
    std::size_t end = row + 1;
    while (end < out.size() && out[end]->position().y - first->position().y < first->size.y / 2) ++end;
    std::vector<GameObject*> line(out.begin() + static_cast<std::ptrdiff_t>(row),
                                  out.begin() + static_cast<std::ptrdiff_t>(end));
    sortStable(line, [](const GameObject* a, const GameObject* b) { return a->position().x < b->position().x; });
    std::copy(line.begin(), line.end(), out.begin() + static_cast<std::ptrdiff_t>(row));
    row = end;
  }
  return out;
}

GameObject* Engine::focusedButton() const {
  return focused_ && alive(focused_) && focusable(focused_) ? focused_ : nullptr;
}

void Engine::focusButton(GameObject* button) {
  if (button == focused_) return;
  focused_ = button;
  bumpRevision();
  // A caption is in the language shown already; a label is written in English.
  if (button) announce(button->label.empty() ? captionOf(*button) : wordsFor(button->label));
}

const std::string& Engine::captionOf(const GameObject& button) {
  if (!button.label.empty()) return button.label;
  const Text* t = textOf(button);
  return t ? t->text() : kNoCaption;
}

void Engine::announce(const std::string& text) {
  if (!text.empty() && services_.system) services_.system->announce(text);
}

void Engine::lookUpTextsAgain() {
  if (!scene_) return;
  for (auto* list : {&scene_->roots_, &scene_->templates_})
    for (auto& o : *list)
      walk(*o, [](GameObject& x) {
        if (Text* t = x.get<Text>()) t->setText(std::string(t->written()));
      });
}

void Engine::dispatchKey(Key k) {
  setKeyboardInUse(true);
  if (k == Key::Tab || k == Key::ShiftTab) {
    const std::vector<GameObject*> order = focusableButtons();
    if (order.empty()) {
      focusButton(nullptr);
      return;
    }
    const auto at = std::find(order.begin(), order.end(), focusedButton());
    std::size_t next;
    if (at == order.end())
      next = k == Key::Tab ? 0 : order.size() - 1;
    else if (k == Key::Tab)
      next = (static_cast<std::size_t>(at - order.begin()) + 1) % order.size();
    else
      next = (static_cast<std::size_t>(at - order.begin()) + order.size() - 1) % order.size();
    focusButton(order[next]);
    return;
  }
  if (k == Key::Enter || k == Key::Space) {
    if (GameObject* b = focusedButton()) {
      b->get<Button>()->onClick();
      return;
    }
  }
  offerTopDown([k](Component& c) { return c.onKey(k); });
}

void Engine::dispatchTyped(char c) {
  // Enter presses the focused button before any typing takes it.
  if (c == '\n' && focusedButton()) {
    dispatchKey(Key::Enter);
    return;
  }
  setKeyboardInUse(true);
  if (offerTopDown([c](Component& k) { return k.onTyped(c); })) return;
  std::optional<Key> key;
  switch (c) {
    case 'C': key = Key::C; break;
    case 'P': key = Key::P; break;
    case '1': key = Key::One; break;
    case '2': key = Key::Two; break;
    case '3': key = Key::Three; break;
    case '4': key = Key::Four; break;
    case '\b': key = Key::Backspace; break;
    case '\n': key = Key::Enter; break;
    default: break;
  }
  if (key) dispatchKey(*key);
}

}  // namespace wc
