#pragma once
// Small builders for the scene designs: one call per kind of object.
#include <functional>
#include <string>

#include "platform/Engine.h"

namespace wc::kit {

// The palette of every screen.
inline const Color kInk{0.96f, 0.95f, 0.92f, 1};  // light text on the dark table
inline const Color kDim{0.70f, 0.72f, 0.78f, 1};
inline const Color kPanel{0.16f, 0.17f, 0.22f, 1};   // opaque: a panel hides what lies under it
inline const Color kButton{0.98f, 0.76f, 0.25f, 1};  // warm yellow buttons
inline const Color kButtonInk{0.12f, 0.10f, 0.08f, 1};
inline const Color kFrame{0.93f, 0.93f, 0.95f, 1};
inline const Color kPageBg{0.10f, 0.11f, 0.14f, 1};  // the table behind every screen
inline const Color kGreen{0.36f, 0.80f, 0.42f, 1};
inline const Color kRed{0.93f, 0.33f, 0.30f, 1};  // challenge buttons
inline const Color kGrey{0.75f, 0.77f, 0.82f, 1};
inline const Color kWhite{1, 1, 1, 1};  // a sprite in its own colours

// The smallest phone the game is for shows 320×568 CSS pixels: a design pixel is 0.296 of one.
// Anything to press is at least 44 CSS pixels each way there, and a text at least 12.
inline constexpr float kMinTarget = 150;  // design pixels
inline constexpr float kMinFont = 41;

// Names, texts and sprite names come as C strings and colours by reference: nearly every
// caller passes a literal or a palette constant, and no copy is built at each call.

// A UI text centred at (x, y) on the design canvas, wrapping inside w by h (no smaller than
// kMinFont, and a box at least a line of it high).
GameObject* text(GameObject* parent, Scene& s, const char* name, const char* content, float x, float y, float w,
                 float h, float fontSize, const Color& color = kInk, bool bold = false);
// A UI rectangle (plain colour, or an SVG sprite when `sprite` is not empty).
GameObject* image(GameObject* parent, Scene& s, const char* name, float x, float y, float w, float h,
                  const Color& color, const char* sprite = "", float radius = 0);
// A UI button's picture with a caption, taking no touch.
GameObject* buttonPicture(GameObject* parent, Scene& s, const char* name, const char* caption, float x, float y,
                          float w, float h, const Color& fill = kButton, float fontSize = 54);
// A UI button with a caption; `onClick` is bound to one operation of a component. Never
// smaller than kMinTarget either way.
GameObject* button(GameObject* parent, Scene& s, const char* name, const char* caption, float x, float y, float w,
                   float h, std::function<void()> onClick, const Color& fill = kButton, float fontSize = 54);
// A world object with a sprite.
GameObject* sprite(GameObject* parent, Scene& s, const char* name, const char* spriteName, Vec3 at, Vec2 size,
                   const Color& color = kWhite);
// A world text (for labels on the board).
GameObject* worldText(GameObject* parent, Scene& s, const char* name, const char* content, Vec3 at, float fontSize,
                      const Color& color = kInk);

}  // namespace wc::kit
