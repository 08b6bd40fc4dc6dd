/*
 * Builds the objects that scene designs are made of, one call per object or button. Each builder
 * fills in a detached GameObject, then gives up ownership to the parent, or to the scene when the
 * parent is null, and returns a plain pointer for further set-up. A button is layered: an image, a
 * caption as its child, then the click component. Screen objects are constructed with true and
 * world objects with false.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

namespace wc::kit {

namespace {
GameObject* place(GameObject* parent, Scene& s, std::unique_ptr<GameObject> obj) {
  return parent ? parent->addChild(std::move(obj)) : s.add(std::move(obj));
}
}  // namespace

GameObject* group(GameObject* parent, Scene& s, const char* name) {
  return place(parent, s, std::make_unique<GameObject>(name, true));
}

GameObject* text(GameObject* parent, Scene& s, const char* name, const char* content, float x, float y, float w,
                 float h, float fontSize, const Color& color, bool bold) {
  fontSize = std::max(fontSize, kMinFont);
  // Uses the font size already raised to kMinFont, so one line still fits: at size 56 a height of
  // 60 becomes 67.2.
  h = std::max(h, fontSize * 1.2f);
  auto o = std::make_unique<GameObject>(name, true);
  o->setPosition({x, y, 0});
  o->size = {w, h};
  auto* t = o->add<Text>();
  t->setText(content);
  t->fontSize = fontSize;
  t->setColor(color);
  t->bold = bold;
  t->box = {w, h};
  return place(parent, s, std::move(o));
}

GameObject* image(GameObject* parent, Scene& s, const char* name, float x, float y, float w, float h,
                  const Color& color, const char* spriteName, float radius) {
  auto o = std::make_unique<GameObject>(name, true);
  o->setPosition({x, y, 0});
  o->size = {w, h};
  auto* img = o->add<Image>();
  img->setColor(color);
  img->setSprite(spriteName);
  img->cornerRadius = radius;
  return place(parent, s, std::move(o));
}

GameObject* buttonPicture(GameObject* parent, Scene& s, const char* name, const char* caption, float x, float y,
                          float w, float h, const Color& fill, float fontSize) {
  GameObject* b = image(parent, s, name, x, y, w, h, fill, "", h * 0.3f);
  // A margin of 10 pixels each side; less on a button drawn small (in a rules page's picture).
  const float margin = 20 * std::min(1.0f, h / 130.0f);
  // The child gets the same x and y as its parent, because positions are canvas coordinates and
  // not offsets. An empty caption adds no text object; a null one must not be passed, as its first
  // character is read.
  if (*caption) text(b, s, "Text", caption, x, y, w - margin, h, fontSize, kButtonInk, true);
  return b;
}

GameObject* button(GameObject* parent, Scene& s, const char* name, const char* caption, float x, float y, float w,
                   float h, std::function<void()> onClick, const Color& fill, float fontSize) {
  // Raised before the picture is built, so the drawn size and the object's size both reach
  // kMinTarget.
  w = std::max(w, kMinTarget);
  h = std::max(h, kMinTarget);
  GameObject* b = buttonPicture(parent, s, name, caption, x, y, w, h, fill, fontSize);
  b->add<Button>()->onClick = std::move(onClick);
  return b;
}

GameObject* sprite(GameObject* parent, Scene& s, const char* name, const char* spriteName, Vec3 at, Vec2 size,
                   const Color& color) {
  auto o = std::make_unique<GameObject>(name, false);
  o->setPosition(at);
  auto* r = o->add<SpriteRenderer>();
  r->setSprite(spriteName);
  r->size = size;
  r->setColor(color);
  return place(parent, s, std::move(o));
}

// Unlike text, this applies no minimum font size and sets no box, so the size is used as passed.
GameObject* worldText(GameObject* parent, Scene& s, const char* name, const char* content, Vec3 at, float fontSize,
                      const Color& color) {
  auto o = std::make_unique<GameObject>(name, false);
  o->setPosition(at);
  auto* t = o->add<Text>();
  t->setText(content);
  t->fontSize = fontSize;
  t->setColor(color);
  return place(parent, s, std::move(o));
}

}  // namespace wc::kit
