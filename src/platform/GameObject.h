#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Builtins.h"
#include "Component.h"
#include "Layout.h"
#include "Vec.h"

namespace wc {

// A scene object: name, tag, shown flag, parent and children, a position and a rotation
// about the screen's normal, and its components. World objects are placed in world units;
// UI objects (`ui`) in pixels of the portrait design canvas, with `size` their rectangle.
class GameObject {
 public:
  explicit GameObject(std::string name, bool ui = false);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& tag() const { return tag_; }
  void setTag(const char* t) { tag_ = t; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool shown);

  bool ui() const { return ui_; }
  // Whether the object (with its children) goes on while the scene is paused: its
  // sequences keep their time and it takes input (a pause panel, say).
  void setRunsWhilePaused(bool on) { runsWhilePaused_ = on; }
  bool runsWhilePaused() const;
  const Vec3& position() const { return position_; }
  void setPosition(Vec3 p);
  float rotation() const { return rotation_; }  // degrees, absolute
  void setRotation(float degrees);
  Vec2 size{0, 0};  // UI rectangle in canvas pixels
  // Part of a picture of the game (the rules pages' boards): drawn at the picture's scale,
  // labels and all, and not meant to be read or touched on its own. Holds for the children.
  bool illustration = false;
  bool inIllustration() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (o->illustration) return true;
    return false;
  }
  // What a screen reader says the object is when its own texts do not say it: an icon's
  // name, an arrow's purpose. Never drawn.
  std::string label;
  // Where it goes in the layout not shown: a design sets its landscape placement here, and
  // the engine swaps the two when the layout changes.
  std::optional<Placement> otherLayout;
  // A veil over the whole screen: the engine gives it the whole view (Engine::view), so that
  // on a window of another shape than the canvas it still covers every pixel.
  bool fillsView = false;

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* addChild(std::unique_ptr<GameObject>&& child);
  // A child by name, or a path of names joined by '/'; hidden children are found too.
  GameObject* child(const std::string& path) const;

  // Adds a component made from `args` (a game component gets the state it works on).
  template <class T, class... Args>
  T* add(Args&&... args) {
    T* c = new T(std::forward<Args>(args)...);
    static_cast<Component*>(c)->ownUpdate_ = DeclaresUpdate<T>::value;
    attach(c);
    return c;
  }
  template <class T>
  T* get() const {
    static_assert(std::is_base_of_v<ComponentOf<T>, T>, "get finds components by their own class");
    for (auto& c : components_)
      if (c->kind_ == ComponentOf<T>::kind()) return static_cast<T*>(c.get());
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // How many of its components may do something in update.
  int updaters() const { return updaters_; }

  // A deep copy: children and components with their field values.
  std::unique_ptr<GameObject> clone() const;

  // Engine bookkeeping.
  std::uint64_t serial = 0;  // creation order, for stable searches
  bool removing = false;     // removal requested; gone after the current step
  bool started = false;      // start has been called on its components

 private:
  // Takes `c` over. A plain pointer: a unique_ptr handed by value goes through memory in
  // the page's build, and every add<T> would carry that.
  void attach(Component* c);

  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool ui_ = false;
  bool runsWhilePaused_ = false;
  Vec3 position_{};
  float rotation_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int updaters_ = 0;
};

}  // namespace wc
