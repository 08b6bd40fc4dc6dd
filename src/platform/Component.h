#pragma once
#include <string>
#include <type_traits>

#include "Keys.h"
#include "Sequence.h"

namespace wc {

class GameObject;

// Something attached to a scene object. Game components override only the callbacks
// they need; the engine calls them at fixed moments of the frame.
class Component {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }

  // A copy of this component with the same field values, for a copy of a template; the
  // caller owns it. (A plain pointer, as GameObject::attach takes it: a unique_ptr goes
  // through memory in the page's build, and every component class carries a clone.)
  virtual Component* clone() const = 0;

  virtual void start() {}          // once, on the first frame after the object appeared
  virtual void update() {}         // every frame while the object is shown
  virtual void onPointerDown() {}  // a touch on the object's collider
  virtual void onPointerEnter() {}
  virtual void onPointerExit() {}
  // The Back key or gesture, offered to the topmost shown objects first: true takes it,
  // so no object below sees it.
  virtual bool onBack() { return false; }
  // A key, offered the same way after the engine's own use of it (Tab moves the focus
  // between buttons, Enter or Space presses the focused one): true takes it.
  virtual bool onKey(Key) { return false; }
  // A key typed on a keyboard: a letter or digit as itself (letters upper-case), '\b' for
  // Backspace, '\n' for Enter. Offered as Back is, before the key's own meaning (onKey):
  // true takes it.
  virtual bool onTyped(char) { return false; }

  // Starts a timed sequence bound to this component's object: it runs at once until its
  // first wait and ends when it returns or when the object is removed.
  void startSequence(Sequence&& s);
  // A wait for use inside a sequence: co_await wait(0.8f). It is measured on the scene's
  // clock, which stands still while the scene is paused, unless the object runs while
  // paused (then on the engine clock).
  WaitSeconds wait(double seconds) const;
  // A wait until the clock that wait() measures on reads `micros`, and that clock's time.
  WaitUntil waitUntil(std::int64_t micros) const;
  std::int64_t clockMicros() const;
  // Ends every sequence this component started that is waiting (not the one running now).
  void stopSequences();

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class GameObject;
  friend class Engine;
  template <class>
  friend class ComponentOf;
  GameObject* owner_ = nullptr;
  // False only when the class is known to keep the empty update, so the frame can skip it.
  bool ownUpdate_ = true;
  // Which ComponentOf class this is, so GameObject::get finds it without run-time type
  // information (the browser build leaves that out to load less).
  const void* kind_ = nullptr;
};

// Whether T (or a class between it and Component) declares its own update; true when that
// cannot be told (an update that is not public, say).
template <class T, class = void>
struct DeclaresUpdate : std::true_type {};
template <class T>
struct DeclaresUpdate<T, std::enable_if_t<std::is_same_v<decltype(&T::update), void (Component::*)()>>>
    : std::false_type {};

// Gives a component class its copy operation and its kind.
template <class T>
class ComponentOf : public Component {
 public:
  static const void* kind() { return &kKind; }
  ComponentOf() { kind_ = kind(); }
  Component* clone() const override { return new T(static_cast<const T&>(*this)); }

 private:
  static constexpr char kKind = 0;
};

}  // namespace wc
