/*
 * Scene objects form a tree in which each parent owns its children and components, while a child
 * holds only a plain pointer back up. Whether an object is shown or runs during a pause is worked
 * out by walking those pointers to the root. Changes to the shown flag, position or rotation bump
 * the engine's revision, and only when the value really differs. Components reach the engine's
 * sequences and clocks through the functions here.
 */
#include "GameObject.h"

#include "Engine.h"

namespace wc {

void markDirty() { Engine::get().bumpRevision(); }

namespace {
TextLookup textLookup = nullptr;
}  // namespace

void setTextLookup(TextLookup lookup) { textLookup = lookup; }
// With no lookup set this is false, and wordsFor then falls back to the written text.
bool lookUpText(const std::string& written, std::string& shown) { return textLookup && textLookup(written, shown); }
std::string wordsFor(const std::string& written) {
  std::string shown;
  return lookUpText(written, shown) ? shown : written;
}

void Component::startSequence(Sequence&& s) { Engine::get().startSequence(this, std::move(s)); }

namespace {
// The clock a component's waits are measured on: the scene's, which stands still during a
// pause, unless its object runs while paused.
const Clock& waitClock(const GameObject* owner) {
  Engine& e = Engine::get();
  // A component without an owner gets the scene's clock.
  return owner && owner->runsWhilePaused() ? e.clock() : e.sceneClock();
}
}  // namespace

WaitSeconds Component::wait(double seconds) const { return WaitSeconds{waitClock(owner_), seconds}; }
// `micros` is a point on the clock that clockMicros reads, so base it on that and not on another
// clock.
WaitUntil Component::waitUntil(std::int64_t micros) const { return WaitUntil{waitClock(owner_), micros}; }
std::int64_t Component::clockMicros() const { return waitClock(owner_).nowMicros(); }
void Component::stopSequences() { Engine::get().stopSequences(this); }

Image* Button::image() const { return gameObject() ? gameObject()->get<Image>() : nullptr; }

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)), ui_(ui) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool GameObject::runsWhilePaused() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->runsWhilePaused_) return true;
  return false;
}

void GameObject::setActive(bool shown) {
  if (shown == active_) return;
  active_ = shown;
  markDirty();
  if (shown) Engine::get().noteShown();  // objects never started start on the next frame
}

void GameObject::setPosition(Vec3 p) {
  if (p == position_) return;
  position_ = p;
  markDirty();
}

void GameObject::setRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  markDirty();
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject>&& child) {
  // Set before the move, which leaves `child` null.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

// "A/B" looks for A among the children, then for B among A's. The first child of a matching name
// is taken without going back, so a later namesake's children are not searched.
GameObject* GameObject::child(const std::string& path) const {
  const GameObject* at = this;
  std::size_t from = 0;
  while (at && from <= path.size()) {
    std::size_t slash = path.find('/', from);
    std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

void GameObject::attach(Component* c) {
  c->owner_ = this;
  // Counted only here, so ownUpdate_ has to be set before attaching, as add does.
  if (c->ownUpdate_) ++updaters_;
  components_.emplace_back(c);
}

std::unique_ptr<GameObject> GameObject::clone() const {
  auto copy = std::make_unique<GameObject>(name_, ui_);
  copy->tag_ = tag_;
  copy->active_ = active_;
  copy->runsWhilePaused_ = runsWhilePaused_;
  copy->position_ = position_;
  copy->rotation_ = rotation_;
  copy->size = size;
  copy->illustration = illustration;
  copy->otherLayout = otherLayout;
  for (auto& c : components_) copy->attach(c->clone());
  // Recursion copies the whole subtree; the topmost copy has no parent until it is added
  // somewhere.
  for (auto& ch : children_) copy->addChild(ch->clone());
  return copy;
}

}  // namespace wc
