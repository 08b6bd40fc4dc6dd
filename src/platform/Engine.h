#pragma once
// The engine layer the game talks to: scenes by name, the scene graph, templates,
// timed sequences on the engine clock, input dispatch and the frame loop. Backends
// drive it (a window, a headless test driver, a browser page); the game never sees them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "Services.h"

namespace wc {

// The portrait design canvas that UI is laid out on, scaled to fit the window.
constexpr float kCanvasW = 1080;
constexpr float kCanvasH = 1920;

// How the world maps onto the canvas: `center` of the world lands on canvas point
// `anchor`, `pixelsPerUnit` canvas pixels to a world unit (world y points up).
struct Camera {
  Vec2 center{0, 0};
  Vec2 anchor{kCanvasW / 2, kCanvasH / 2};
  float pixelsPerUnit = 160;
  Color background{0.1f, 0.1f, 0.12f, 1};

  Vec2 worldToCanvas(Vec2 w) const {
    return {anchor.x + (w.x - center.x) * pixelsPerUnit, anchor.y - (w.y - center.y) * pixelsPerUnit};
  }
  Vec2 canvasToWorld(Vec2 c) const {
    return {center.x + (c.x - anchor.x) / pixelsPerUnit, center.y - (c.y - anchor.y) / pixelsPerUnit};
  }
};

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // A shown root object of the scene.
  GameObject* add(std::unique_ptr<GameObject> obj);
  GameObject* add(const std::string& name, bool ui = false);
  // A template: kept outside the scene, never shown, found or started; only copied.
  GameObject* addTemplate(std::unique_ptr<GameObject> obj);
  GameObject* addTemplate(const std::string& name, bool ui = false);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  Camera camera;

 private:
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
};

using SceneDesign = std::function<void(Scene&)>;

class Engine {
 public:
  static Engine& get();

  // --- set-up by the backend ---
  void setServices(Services s) { services_ = s; }
  const Services& services() const { return services_; }
  void registerScene(const std::string& name, SceneDesign design);
  bool hasScene(const std::string& name) const { return designs_.count(name) != 0; }
  // Drops the current scene and every sequence; the next frame starts `first`.
  void boot(const std::string& first);
  void shutdown();

  // --- for the game ---
  const Clock& clock() const { return *services_.clock; }
  std::int64_t nowMicros() const { return services_.clock->nowMicros(); }
  void loadScene(const std::string& name);  // takes effect after the current frame's steps
  Scene* scene() const { return scene_.get(); }
  std::string sceneName() const { return scene_ ? scene_->name() : std::string(); }
  // Counts scene loads, so a backend can tell one scene from the next (a banner lasts one).
  std::uint64_t sceneLoads() const { return sceneLoads_; }

  // The first shown object with exactly this name (a '/' path walks down children).
  GameObject* find(const std::string& name) const;
  // All shown objects with the tag, in creation order.
  std::vector<GameObject*> findWithTag(const std::string& tag) const;
  // A copy of a template (or any object) at a position with identity rotation,
  // named after it with "(Clone)"; it starts on the next frame.
  GameObject* instantiate(const GameObject* original, Vec3 position);
  // Removal takes effect after the current step, ending the object's sequences.
  void destroy(GameObject* obj);
  void startSequence(Component* owner, Sequence s);

  int randomRange(int lo, int hi) { return services_.random->range(lo, hi); }
  PrefStore& prefs() { return *services_.prefs; }
  SaveStore& saves() { return *services_.saves; }
  AdSdk& ads() { return *services_.ads; }
  System& system() { return *services_.system; }

  // --- input, queued by the backend and dispatched at the start of the next frame ---
  void pointerDownCanvas(Vec2 canvasPx);  // a finger or the mouse goes down
  void pointerDownWorld(Vec2 world);      // the same at a world point (tests)
  void pointerMoveCanvas(Vec2 canvasPx);
  void pointerMoveWorld(Vec2 world);
  void pointerLeave();                    // the pointer left the window
  void press(GameObject* button);         // a press of this UI button (tests)

  // --- the frame loop ---
  void runFrame();
  // Whether another frame is needed soon even without input or a due wait.
  bool wantsFrame() const;
  // Whether objects are waiting for their first frame (or a scene for its load).
  bool hasPendingStarts() const { return pendingStarts_ || pendingLoad_.has_value(); }
  void noteShown() { pendingStarts_ = true; }
  // The engine time of the next wait that will end, if any.
  std::optional<std::int64_t> nextDue() const;
  // Counts changes to anything drawn; a backend draws when it moved.
  std::uint64_t revision() const { return revision_; }
  void bumpRevision() { ++revision_; }
  std::uint64_t frameCount() const { return frames_; }

  // The topmost shown UI button under a canvas point, and the world collider under a
  // world point (smallest depth), as input sees them.
  GameObject* buttonAt(Vec2 canvasPx) const;
  GameObject* colliderAt(Vec2 world) const;
  // Every shown object in drawing order (hierarchy order, depth-first).
  template <class F>
  void forEachShown(F&& fn) const {
    if (!scene_) return;
    for (auto& r : scene_->roots_) visitShown(*r, fn);
  }

 private:
  Engine() = default;
  struct Running {
    std::uint64_t id;
    GameObject* object;
    Sequence::Handle handle;
  };
  struct Input {
    enum Kind { DownCanvas, DownWorld, MoveCanvas, MoveWorld, Leave, Press } kind;
    Vec2 at;
    GameObject* button = nullptr;
  };

  void dispatch(const Input& in);
  void hoverTo(GameObject* obj);
  void resume(Running& r);
  void applyRemovals();
  void applyLoad();
  void collectStarts(GameObject& o, std::vector<GameObject*>& out) const;
  bool alive(const GameObject* o) const;
  // Every object of a subtree, shown or not, parents first.
  template <class F>
  static void walk(GameObject& o, F&& fn) {
    fn(o);
    for (auto& c : o.children()) walk(*c, fn);
  }
  template <class F>
  static void visitShown(GameObject& o, F& fn) {
    if (!o.activeSelf() || o.removing) return;
    fn(o);
    for (auto& c : o.children()) visitShown(*c, fn);
  }
  // The same walk that stops once `fn` returns true; true if it did.
  template <class F>
  static bool searchShown(GameObject& o, F& fn) {
    if (!o.activeSelf() || o.removing) return false;
    if (fn(o)) return true;
    for (auto& c : o.children())
      if (searchShown(*c, fn)) return true;
    return false;
  }

  Services services_;
  std::map<std::string, SceneDesign> designs_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingLoad_;
  std::vector<Running> running_;
  std::vector<Input> input_;
  // Reused between frames so that a frame allocates nothing when nothing changes.
  std::vector<GameObject*> shownScratch_;
  std::vector<std::uint64_t> dueScratch_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t revision_ = 1;
  std::uint64_t frames_ = 0;
  std::uint64_t sceneLoads_ = 0;
  bool pendingStarts_ = false;
  bool pendingRemovals_ = false;
  bool activeLastFrame_ = true;
  GameObject* hovered_ = nullptr;

  friend class GameObject;
};

inline Engine& engine() { return Engine::get(); }

}  // namespace wc
