#pragma once
#include <memory>
#include <string>

#include "Sequence.h"

namespace wc {

class GameObject;

// Something attached to a scene object. Game components override only the callbacks
// they need; the engine calls them at fixed moments of the frame.
class Component {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }

  // A copy of this component with the same field values, for a copy of a template.
  virtual std::unique_ptr<Component> clone() const = 0;

  virtual void Start() {}        // once, on the first frame after the object appeared
  virtual void Update() {}       // every frame while the object is shown
  virtual void OnMouseDown() {}  // a touch on the object's collider
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}

  // Starts a timed sequence bound to this component's object: it runs at once until its
  // first wait and ends when it returns or when the object is removed.
  void StartCoroutine(Sequence s);
  // A wait on the engine clock, for use inside a sequence: co_await Wait(0.8f).
  WaitSeconds Wait(double seconds) const;

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// Gives a component class its copy operation.
template <class T>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace wc
