#include "Engine.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "SortStable.h"

namespace wc {

// ---------------------------------------------------------------- scenes

GameObject* Scene::add(std::unique_ptr<GameObject>&& obj) {
  // The list may move as it grows, but each object is held by its own unique_ptr, so the returned
  // pointer stays good until the object is removed or the scene goes. No serial is given here;
  // applyLoad and instantiate do that.
  roots_.push_back(std::move(obj));
  return roots_.back().get();
}
GameObject* Scene::add(const char* name, bool ui) { return add(std::make_unique<GameObject>(name, ui)); }
GameObject* Scene::addTemplate(std::unique_ptr<GameObject>&& obj) {
  templates_.push_back(std::move(obj));
  return templates_.back().get();
}
GameObject* Scene::addTemplate(const char* name, bool ui) {
  return addTemplate(std::make_unique<GameObject>(name, ui));
}

Engine& Engine::get() {
  static Engine instance;
  return instance;
}

// The scene clock is set on the new base clock, and animations begun under the old services are
// dropped, since their times were read from the old clock.
void Engine::setServices(Services s) {
  services_ = s;
  sceneClock_.setBase(s.clock);
  feedback_.attach(s.sound, s.vibrator);
  feedback_.setEnabled(true);
  motion_.clear();
  motion_.setEnabled(true);
}

// A known name has its design replaced in place, so it keeps its position in the list and a scene
// already built from the old design is not touched.
void Engine::registerScene(const std::string& name, SceneDesign design) {
  for (auto& d : designs_)
    if (d.first == name) {
      d.second = std::move(design);
      return;
    }
  designs_.emplace_back(name, std::move(design));
}

// The pointer leads into designs_ and holds only until registerScene adds a name, as that may move
// the list.
const SceneDesign* Engine::design(const std::string& name) const {
  for (auto& d : designs_)
    if (d.first == name) return &d.second;
  return nullptr;
}

// The scene is built at once, but its start calls wait for the next runFrame. With an unknown name
// there is no scene at all afterwards, because shutdown has already dropped the old one.
void Engine::boot(const std::string& first) {
  shutdown();
  pendingLoad_ = first;
  applyLoad();
}

void Engine::shutdown() {
  for (auto& r : running_)
    if (r.handle) r.handle.destroy();
  running_.clear();
  input_.clear();
  hovered_ = nullptr;
  focused_ = nullptr;
  keyboardInUse_ = false;
  tapGuard_.reset();
  buttonsRevision_ = 0;
  pendingLoad_.reset();
  motion_.clear();
  scene_.reset();
  sceneClock_.clear();
  setCatchBack(false);
  frames_ = 0;
  bumpRevision();
}

// Only the name is kept, and a second request in the same frame replaces the first. Loading here
// would destroy the very sequence that may be asking for it.
void Engine::loadScene(const std::string& name) { pendingLoad_ = name; }

void Engine::applyLoad() {
  if (!pendingLoad_) return;
  std::string name = *pendingLoad_;
  pendingLoad_.reset();
  const SceneDesign* design = this->design(name);
  if (!design) return;  // an unknown scene name leaves the screen as it is
  for (auto& r : running_)
    if (r.handle) r.handle.destroy();
  running_.clear();
  input_.clear();
  hovered_ = nullptr;
  focused_ = nullptr;  // the keyboard goes on on the next screen from its first button
  motion_.clear();
  sceneClock_.clear();
  scene_.reset();  // the old scene goes before the new one is built
  scene_ = std::make_unique<Scene>(name);
  ++sceneLoads_;
  tapGuard_.sceneShown(nowMicros());
  (*design)(*scene_);
  for (auto& root : scene_->roots_) walk(*root, [this](GameObject& o) { o.serial = nextSerial_++; });
  placeScene(true);
  pendingStarts_ = true;
  bumpRevision();
}

// ---------------------------------------------------------------- layouts

void Engine::setWindowShape(float width, float height) {
  if (!(width > 0 && height > 0)) return;  // a minimised window says nothing of its shape
  window_ = {width, height};
  if (scene_)
    placeScene(false);
  else
    view_ = viewOf(canvas(), window_);
}

View Engine::viewOf(Vec2 canvas, Vec2 window) {
  View v;
  const float shape = window.x / window.y;
  if (shape > canvas.x / canvas.y)
    v.size = {canvas.y * shape, canvas.y};
  else
    v.size = {canvas.x, canvas.x / shape};
  v.origin = {(canvas.x - v.size.x) / 2, (canvas.y - v.size.y) / 2};
  return v;
}

void Engine::placeScene(bool fresh) {
  if (!scene_) return;
  const Layout want = window_.x > window_.y && scene_->landscape ? Layout::Landscape : Layout::Portrait;
  const bool turned = want != scene_->placed_;
  if (turned) {
    scene_->placed_ = want;
    for (auto* list : {&scene_->roots_, &scene_->templates_})
      for (auto& o : *list) walk(*o, [](GameObject& x) { swapPlacement(x); });
    Camera& a = scene_->camera;  // one background for both
    Camera& b = scene_->landscapeCamera;
    std::swap(a.center, b.center);
    std::swap(a.anchor, b.anchor);
    std::swap(a.pixelsPerUnit, b.pixelsPerUnit);
    hoverTo(nullptr);  // what was under the pointer has moved
  }
  const View v = viewOf(canvas(), window_);
  if (!fresh && !turned && v == view_) return;
  view_ = v;
  const Vec2 c = v.centre();
  for (auto* list : {&scene_->roots_, &scene_->templates_})
    for (auto& o : *list)
      walk(*o, [&](GameObject& x) {
        if (!x.fillsView) return;
        x.setPosition({c.x, c.y, x.position().z});
        x.size = v.size;
      });
  if (scene_->fitView) scene_->fitView(v);
  bumpRevision();
}

// ---------------------------------------------------------------- the scene graph

GameObject* Engine::find(const std::string& name) const {
  // Splits at the first slash: "A/B/C" gives first "A" and rest "B/C", and the rest goes to the
  // child lookup as a whole.
  std::string first = name, rest;
  if (auto slash = name.find('/'); slash != std::string::npos) {
    first = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  if (!scene_) return nullptr;
  GameObject* hit = nullptr;
  auto match = [&](GameObject& o) {
    if (o.name() != first) return false;
    if (rest.empty()) {
      hit = &o;
      return true;
    }
    GameObject* c = o.child(rest);
    if (c && c->activeInHierarchy() && !c->removing) hit = c;
    // When this parent lacks a shown child of that path, the search goes on to the next object
    // with the same first name.
    return hit != nullptr;
  };
  for (auto& r : scene_->roots_)
    if (searchShown(*r, match)) break;
  return hit;
}

std::vector<GameObject*> Engine::findWithTag(const char* tag) const {
  std::vector<GameObject*> out;
  const std::string_view want(tag);  // measured once, not at every object
  forEachShown([&](GameObject& o) {
    if (o.tag() == want) out.push_back(&o);
  });
  // Hierarchy order is creation order unless objects were added under older ones later.
  sortStable(out, [](GameObject* a, GameObject* b) { return a->serial < b->serial; });
  return out;
}

// The copy becomes a root of the scene even when the original was a child. A null original or no
// scene gives nullptr.
GameObject* Engine::instantiate(const GameObject* original, Vec3 position) {
  if (!original || !scene_) return nullptr;
  auto copy = original->clone();
  copy->setName(original->name() + "(Clone)");
  copy->setPosition(position);
  copy->setRotation(0);
  GameObject* raw = scene_->add(std::move(copy));
  walk(*raw, [this](GameObject& o) {
    o.serial = nextSerial_++;
    o.started = false;
    o.removing = false;
  });
  // A copy made while input is handled is started later in that same frame; one made in a start
  // call, update or sequence waits for the next frame.
  pendingStarts_ = true;
  bumpRevision();
  return raw;
}

void Engine::destroy(GameObject* obj) {
  if (!obj || obj->removing) return;
  // The whole subtree is marked, so later checks can look at one object's flag without climbing to
  // its parents. The memory stays until applyRemovals.
  walk(*obj, [](GameObject& o) { o.removing = true; });
  pendingRemovals_ = true;
  bumpRevision();
}

// Only the scene's roots and their children are searched, so a template is never alive.
bool Engine::alive(const GameObject* target) const {
  if (!scene_ || !target) return false;
  if (target->removing) return false;
  struct Search {  // anywhere in the scene, shown or not; stops at the first hit
    static bool in(const GameObject& o, const GameObject* t) {
      if (&o == t) return true;
      for (auto& c : o.children())
        if (in(*c, t)) return true;
      return false;
    }
  };
  for (auto& r : scene_->roots_)
    if (Search::in(*r, target)) return true;
  return false;
}

void Engine::applyRemovals() {
  if (!pendingRemovals_ || !scene_) return;
  pendingRemovals_ = false;
  // Sequences bound to a removed object end with it.
  for (auto& r : running_)
    if (r.object && r.object->removing && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
                 running_.end());
  // Hover and animations let go of marked objects before Prune frees them; in the other order they
  // would hold dangling pointers.
  if (hovered_ && hovered_->removing) hovered_ = nullptr;
  motion_.forgetIf([](const GameObject& o) { return o.removing; });
  struct Prune {
    static void list(std::vector<std::unique_ptr<GameObject>>& l) {
      l.erase(std::remove_if(l.begin(), l.end(), [](const std::unique_ptr<GameObject>& o) { return o->removing; }),
              l.end());
      // Only surviving objects are entered, as a removed parent has already taken its children
      // with it.
      for (auto& o : l) list(const_cast<std::vector<std::unique_ptr<GameObject>>&>(o->children()));
    }
  };
  Prune::list(scene_->roots_);
}

// ---------------------------------------------------------------- sequences

void Engine::startSequence(Component* owner, Sequence&& s) {
  Sequence::Handle h = s.release();
  if (!h) return;
  GameObject* obj = owner ? owner->gameObject() : nullptr;
  if (obj && obj->removing) {
    h.destroy();
    return;
  }
  running_.push_back(Running{nextSeq_++, obj, h, owner});
  // It runs at once until its first wait.
  std::uint64_t id = running_.back().id;
  const Sequence::Handle outer = std::exchange(resuming_, h);
  h.resume();
  resuming_ = outer;
  if (h.done()) {
    auto it = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
    if (it != running_.end()) {
      it->handle.destroy();
      running_.erase(it);
    }
  }
}

std::optional<std::int64_t> Engine::nextDue() const {
  std::optional<std::int64_t> best;
  for (auto& r : running_)
    if (r.handle && !(r.object && r.object->removing) && reachable(r.object)) {
      const Sequence::promise_type& p = r.handle.promise();
      if (p.clock == &sceneClock_ && scenePaused()) continue;  // that clock stands still
      // Scene waits are turned into engine time so that both kinds compare on one scale: due at 5
      // s on the scene clock, after 2 s of pause, means 7 s on the engine clock.
      const std::int64_t d = p.clock == &sceneClock_ ? sceneClock_.toBase(p.due) : p.due;
      if (!best || d < *best) best = d;
    }
  return best;
}

// ---------------------------------------------------------------- input

void Engine::pointerDownCanvas(Vec2 p) { input_.push_back({Input::DownCanvas, p}); }
void Engine::fingerDown(int finger, Vec2 p) {
  if (tapGuard_.down(finger)) input_.push_back({Input::FingerDown, p, nullptr, nowMicros()});
}
void Engine::pointerDownWorld(Vec2 w) { input_.push_back({Input::DownWorld, w}); }
void Engine::pointerMoveCanvas(Vec2 p) { input_.push_back({Input::MoveCanvas, p}); }
void Engine::pointerMoveWorld(Vec2 w) { input_.push_back({Input::MoveWorld, w}); }
void Engine::pointerLeave() { input_.push_back({Input::Leave, {}}); }
void Engine::press(GameObject* button) { input_.push_back({Input::Press, {}, button}); }
void Engine::back() { input_.push_back({Input::Back, {}}); }
void Engine::key(Key k) {
  Input in{Input::KeyDown, {}};
  in.key = k;
  input_.push_back(in);
}

// Edges count as inside: a button 200 wide centred at x 500 takes 400 to 600. A button without an
// action is still a hit and covers what lies below.
GameObject* Engine::buttonAt(Vec2 p) const {
  GameObject* hit = nullptr;
  forEachShown([&](GameObject& o) {
    if (!o.ui() || !o.get<Button>()) return;
    Vec3 c = o.position();
    if (std::abs(p.x - c.x) <= o.size.x / 2 && std::abs(p.y - c.y) <= o.size.y / 2) hit = &o;  // last drawn is on top
  });
  return hit;
}

GameObject* Engine::colliderAt(Vec2 w) const {
  GameObject* hit = nullptr;
  forEachShown([&](GameObject& o) {
    if (o.ui()) return;
    auto* col = o.get<Collider>();
    if (!col) return;
    Vec3 c = o.position();
    float dx = w.x - c.x, dy = w.y - c.y;
    if (dx * dx + dy * dy > col->radius * col->radius) return;
    // The smallest z wins, and at equal z the higher serial, which is the newer object.
    if (!hit || c.z < hit->position().z || (c.z == hit->position().z && o.serial > hit->serial)) hit = &o;
  });
  return hit;
}

void Engine::hoverTo(GameObject* obj) {
  if (obj == hovered_) return;
  GameObject* old = hovered_;
  // Set before the callbacks, so a hover change made inside one starts from the new state.
  // Liveness of the new object is checked after the exit calls, since one of them may have
  // destroyed it.
  hovered_ = obj;
  if (old && alive(old))
    for (auto& c : old->components()) c->onPointerExit();
  if (obj && alive(obj))
    for (auto& c : obj->components()) c->onPointerEnter();
}

void Engine::noteButtons() {
  if (revision_ == buttonsRevision_ || !scene_) return;
  // Most calls end above, as nothing was drawn anew. The signature depends on which buttons are
  // shown and in what order, so a button that merely moves leaves it the same.
  buttonsRevision_ = revision_;
  std::uint64_t signature = 14695981039346656037ull;  // FNV-1a over the buttons' serials
  forEachShown([&](GameObject& o) {
    if (!o.ui() || !o.get<Button>()) return;
    signature = (signature ^ o.serial) * 1099511628211ull;
  });
  tapGuard_.buttonsShown(signature, nowMicros());
}

void Engine::touchCollider(GameObject* obj) {
  if (!obj || !reachable(obj)) return;
  // Components are called in order; a removal requested by one does not stop the rest
  // of this touch, as removal takes effect after the step.
  for (std::size_t i = 0; i < obj->components().size(); ++i) obj->components()[i]->onPointerDown();
}

void Engine::touchWorld(Vec2 world) {
  if (scene_) touchCollider(colliderAt(world));
}

void Engine::dispatch(const Input& in) {
  if (!scene_) return;
  auto touch = [&](GameObject* obj) { touchCollider(obj); };
  // A touch or a click puts the keyboard's rings away until the next key.
  if (in.kind == Input::DownCanvas || in.kind == Input::FingerDown || in.kind == Input::DownWorld)
    setKeyboardInUse(false);
  switch (in.kind) {
    case Input::DownCanvas:
    case Input::FingerDown: {
      const bool mayPress = in.kind != Input::FingerDown || tapGuard_.mayPress(in.downAt, in.at);
      // A button that is not reachable still covers what lies below it.
      if (GameObject* b = buttonAt(in.at)) {
        if (!mayPress) break;
        if (auto* btn = b->get<Button>(); btn && btn->onClick && reachable(b)) btn->onClick();
      } else if (in.kind != Input::FingerDown || tapGuard_.mayTouch(in.downAt, in.at)) {
        touch(colliderAt(scene_->camera.canvasToWorld(in.at)));
      }
      break;
    }
    case Input::DownWorld: touch(colliderAt(in.at)); break;
    case Input::MoveCanvas: {
      GameObject* under = buttonAt(in.at) ? nullptr : colliderAt(scene_->camera.canvasToWorld(in.at));
      hoverTo(reachable(under) ? under : nullptr);
      break;
    }
    case Input::MoveWorld: {
      GameObject* under = colliderAt(in.at);
      hoverTo(reachable(under) ? under : nullptr);
      break;
    }
    case Input::Leave: hoverTo(nullptr); break;
    case Input::Press:
      if (in.button && alive(in.button) && in.button->activeInHierarchy() && reachable(in.button))
        if (auto* btn = in.button->get<Button>(); btn && btn->onClick) btn->onClick();
      break;
    case Input::Back: offerBack(); break;
    case Input::KeyDown: dispatchKey(in.key); break;
    case Input::Typed: dispatchTyped(in.typed); break;
  }
}

// ---------------------------------------------------------------- the frame

void Engine::collectStarts(GameObject& o, std::vector<GameObject*>& out) const {
  // A hidden object is skipped with its whole subtree and stays unstarted, so a later pass picks
  // it up once it is shown.
  if (!o.activeSelf() || o.removing) return;
  if (!o.started) out.push_back(&o);
  for (auto& c : o.children()) collectStarts(*c, out);
}

void Engine::stopSequences(const Component* owner) {
  if (!owner) return;
  bool any = false;
  for (auto& r : running_)
    if (r.owner == owner && r.handle && r.handle != resuming_) {
      r.handle.destroy();
      r.handle = {};
      any = true;
    }
  if (any)
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
                   running_.end());
}

void Engine::resume(Running& r) {
  Sequence::Handle h = r.handle;
  const Sequence::Handle outer = std::exchange(resuming_, h);
  h.resume();
  resuming_ = outer;
  if (h.done()) {
    // Find it again: the step may have started other sequences and moved the list.
    for (auto& x : running_)
      if (x.handle == h) {
        x.handle.destroy();
        x.handle = {};
      }
  }
}

void Engine::runFrame() {
  if (!scene_) {
    applyLoad();
    if (!scene_) return;
  }
  ++frames_;
  const std::uint64_t revisionBefore = revision_;
  bool active = false;

  // 1. Input.
  std::vector<Input> inputs;
  inputs.swap(input_);
  for (auto& in : inputs) {
    noteButtons();
    dispatch(in);
    active = true;
    applyRemovals();
  }

  // 2. Scene-start calls for objects that appeared since the last frame.
  if (pendingStarts_) {
    pendingStarts_ = false;
    std::vector<GameObject*> toStart;
    for (auto& r : scene_->roots_) collectStarts(*r, toStart);
    for (GameObject* o : toStart) o->started = true;
    for (GameObject* o : toStart) {
      if (o->removing) continue;
      for (std::size_t i = 0; i < o->components().size(); ++i) o->components()[i]->start();
      active = true;
      applyRemovals();
    }
  }

  // 3. Per-frame steps of shown objects.
  {
    std::vector<GameObject*> shown;
    shown.swap(shownScratch_);
    shown.clear();
    forEachShown([&](GameObject& o) { shown.push_back(&o); });
    for (GameObject* o : shown) {
      // An object none of whose components has its own update has nothing to run; as only
      // an update can add components in this step, that holds for its whole turn.
      // An object removed by an update before it is skipped; every removal takes effect
      // once all have run, as the list holds every object shown when the step began.
      if (o->removing || o->updaters() == 0 || !o->activeInHierarchy()) continue;
      for (std::size_t i = 0; i < o->components().size(); ++i)
        if (o->components()[i]->ownUpdate_) o->components()[i]->update();
    }
    applyRemovals();
    shownScratch_.swap(shown);
  }

  // 4. Timed sequences whose wait has ended, in the order they were started.
  {
    std::vector<std::uint64_t> due;
    due.swap(dueScratch_);
    due.clear();
    for (auto& r : running_)
      if (waitOver(r)) due.push_back(r.id);
    for (std::uint64_t id : due) {
      auto it = std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
      if (it == running_.end() || !it->handle) continue;
      if (it->object && it->object->removing) continue;
      if (!reachable(it->object)) continue;  // a step before it paused the scene
      Running copy = *it;
      resume(copy);
      active = true;
      // Removal takes effect after each step.
      running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
                     running_.end());
      applyRemovals();
    }
    dueScratch_.swap(due);
  }

  // 5. Animations: landings are called and finished ones end.
  const bool moving = motion_.step(nowMicros());

  // 6. Removals (any left), 7. a requested scene load.
  applyRemovals();
  if (pendingLoad_) {
    applyLoad();
    active = true;
  }
  noteButtons();
  activeLastFrame_ = active || revision_ != revisionBefore;
  // A picture on its way is drawn again, but it is no work for this instant.
  if (moving) bumpRevision();
}

bool Engine::hasWorkNow() const {
  return activeLastFrame_ || pendingStarts_ || pendingLoad_.has_value() || !input_.empty();
}

}  // namespace wc
