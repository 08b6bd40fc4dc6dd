#pragma once
// Small builders for the scene designs: one call per kind of object.
#include <functional>
#include <string>

#include "core/Colours.h"
#include "platform/Engine.h"

namespace wc::kit {

// The palette of every screen.
using namespace wc::colours;

// Names, texts and sprite names come as C strings and colours by reference: nearly every
// caller passes a literal or a palette constant, and no copy is built at each call.

// An empty UI object that holds others, to show or hide them together.
GameObject* group(GameObject* parent, Scene& s, const char* name);
// A UI text centred at (x, y) on the design canvas, wrapping inside w by h.
GameObject* text(GameObject* parent, Scene& s, const char* name, const char* content, float x, float y, float w,
                 float h, float fontSize, const Color& color = kInk, bool bold = false);
// A UI rectangle (plain colour, or an SVG sprite when `sprite` is not empty).
GameObject* image(GameObject* parent, Scene& s, const char* name, float x, float y, float w, float h,
                  const Color& color, const char* sprite = "", float radius = 0);
// A UI button's picture with a caption, taking no touch.
GameObject* buttonPicture(GameObject* parent, Scene& s, const char* name, const char* caption, float x, float y,
                          float w, float h, const Color& fill = kButton, float fontSize = 54);
// A UI button with a caption; `onClick` is bound to one operation of a component.
GameObject* button(GameObject* parent, Scene& s, const char* name, const char* caption, float x, float y, float w,
                   float h, std::function<void()> onClick, const Color& fill = kButton, float fontSize = 54);
// A world object with a sprite.
GameObject* sprite(GameObject* parent, Scene& s, const char* name, const char* spriteName, Vec3 at, Vec2 size,
                   const Color& color = kWhite);
// A world text (for labels on the board).
GameObject* worldText(GameObject* parent, Scene& s, const char* name, const char* content, Vec3 at, float fontSize,
                      const Color& color = kInk);

}  // namespace wc::kit
