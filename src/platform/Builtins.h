#pragma once
// The engine's own components: what a scene object shows and how it is touched.
// Every setter that changes what is drawn tells the engine, so a frame is drawn only
// when something visible changed. Colours are taken and given by reference: the page's
// build passes a structure by value through a copy in memory that each call would make.
#include <functional>
#include <string>

#include "Color.h"
#include "Component.h"
#include "TextLookup.h"
#include "Vec.h"

namespace wc {

void markDirty();  // something visible changed

// Sets what a component shows, telling the engine only when it changes.
template <class T>
void changeShown(T& field, const T& value) {
  if (!(field == value)) {
    field = value;
    markDirty();
  }
}

// A picture in the world: an SVG under assets/ (or a shape drawn in code), drawn centred
// on the object at `size` world units, shifted by `offset`.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  const std::string& sprite() const { return sprite_; }
  void setSprite(const std::string& s) { changeShown(sprite_, s); }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { changeShown(color_, c); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { changeShown(enabled_, e); }

  Vec2 size{0.6f, 0.6f};
  Vec2 offset{0, 0};

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool enabled_ = true;
};

// A text. On a world object its size is in world units; on a UI object in canvas pixels.
// What is set is looked up in the language chosen (TextLookup.h): `text()` is the words
// shown, `written()` what the game set.
class Text : public ComponentOf<Text> {
 public:
  const std::string& text() const { return text_; }
  const std::string& written() const { return written_.empty() ? text_ : written_; }
  void setText(const std::string& t) {
    std::string shown;
    if (lookUpText(t, shown)) {
      written_ = t;
      changeShown(text_, shown);
    } else {
      written_.clear();
      changeShown(text_, t);
    }
  }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { changeShown(color_, c); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { changeShown(enabled_, e); }

  float fontSize = 48;
  bool bold = false;
  Vec2 box{0, 0};  // wrap width and height (0: no wrap); on UI objects in pixels

 private:
  std::string text_;
  std::string written_;  // empty when it is the text shown
  Color color_{0, 0, 0, 1};
  bool enabled_ = true;
};

// A UI picture: a rectangle in canvas pixels, filled with a colour or drawn from an SVG.
class Image : public ComponentOf<Image> {
 public:
  const std::string& sprite() const { return sprite_; }
  void setSprite(const std::string& s) { changeShown(sprite_, s); }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { changeShown(color_, c); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { changeShown(enabled_, e); }

  float cornerRadius = 0;  // for plain rectangles, in pixels

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool enabled_ = true;
};

// A UI button: pressing it anywhere inside its object's rectangle calls `onClick`.
// Its look is its object's Image; the button's own `image()` is that component.
class Button : public ComponentOf<Button> {
 public:
  std::function<void()> onClick;
  Image* image() const;
};

// Makes a world object touchable: a circle of `radius` world units around it.
class Collider : public ComponentOf<Collider> {
 public:
  float radius = 0.32f;
};

}  // namespace wc
