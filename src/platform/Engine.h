#pragma once
// The engine layer the game talks to: scenes by name, the scene graph, templates,
// timed sequences on the engine clock, input dispatch and the frame loop. Backends
// drive it (a window, a headless test driver, a browser page); the game never sees them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameObject.h"
#include "HookList.h"
#include "Keys.h"
#include "Motion.h"
#include "Services.h"
#include "StandingClock.h"
#include "TapGuard.h"
#include "Warn.h"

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

// The part of the design plane a window shows: the layout's canvas, widened (or made taller)
// about its centre to the window's shape, so that no pixel of the window lies outside it.
// On a window of the canvas's own shape it is the canvas.
struct View {
  Vec2 origin{0, 0};  // its top left corner in canvas pixels (negative where it reaches past the canvas)
  Vec2 size{kCanvasW, kCanvasH};
  Vec2 centre() const { return {origin.x + size.x / 2, origin.y + size.y / 2}; }
  float right() const { return origin.x + size.x; }
  float bottom() const { return origin.y + size.y; }
  bool contains(Vec2 p) const { return p.x >= origin.x && p.x <= right() && p.y >= origin.y && p.y <= bottom(); }
  friend bool operator==(const View&, const View&) = default;
};

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // A shown root object of the scene. (Names and tags the designs give as literals are
  // taken as plain pointers, so that no call builds and frees a string of its own.)
  GameObject* add(std::unique_ptr<GameObject>&& obj);
  GameObject* add(const char* name, bool ui = false);
  // A template: kept outside the scene, never shown, found or started; only copied.
  GameObject* addTemplate(std::unique_ptr<GameObject>&& obj);
  GameObject* addTemplate(const char* name, bool ui = false);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  Camera camera;
  // A design with a landscape layout says so, gives its objects their landscape placements
  // and the world its landscape camera (its background is the camera's); without one, the
  // screen stays portrait in any window.
  bool landscape = false;
  Camera landscapeCamera;
  // A design that uses the room of a window wider (or taller) than its canvas sets this: called
  // with the view once the scene is placed and whenever the layout or the view changes after.
  std::function<void(const View&)> fitView;
  // Where the match's banner strip begins across the bottom of the view, in canvas pixels;
  // none: the whole width.
  std::optional<float> bannerLeft;

 private:
  friend class Engine;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  Layout placed_ = Layout::Portrait;  // the layout its objects are placed for
};

using SceneDesign = std::function<void(Scene&)>;

class Engine {
 public:
  static Engine& get();

  // --- set-up by the backend ---
  // New services start with sound and motion switched on.
  void setServices(Services s);
  const Services& services() const { return services_; }
  void registerScene(const std::string& name, SceneDesign design);
  bool hasScene(const std::string& name) const { return design(name) != nullptr; }
  // Every scene's name, in the order registered.
  std::vector<std::string> sceneNames() const {
    std::vector<std::string> out;
    for (auto& d : designs_) out.push_back(d.first);
    return out;
  }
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
  std::vector<GameObject*> findWithTag(const char* tag) const;
  // A copy of a template (or any object) at a position with identity rotation,
  // named after it with "(Clone)"; it starts on the next frame.
  GameObject* instantiate(const GameObject* original, Vec3 position);
  // Removal takes effect after the current step, ending the object's sequences.
  void destroy(GameObject* obj);
  void startSequence(Component* owner, Sequence&& s);
  // Ends the sequences `owner` started, but for one that is running at this moment.
  void stopSequences(const Component* owner);

  // --- the standing clock ---
  // Pausing holds every wait of the scene where it stands; resuming lets each go on with
  // the time it had left. While paused no sequence resumes and no touch, hover, press or
  // Back reaches an object, except objects that run while paused
  // (GameObject::setRunsWhilePaused), whose waits are on the engine clock. Per-frame
  // steps and scene-start calls go on; a sequence started while paused runs to its first
  // wait at once as always. A scene load or a boot ends the pause.
  void pauseScene();
  void resumeScene();
  bool scenePaused() const { return sceneClock_.held(); }
  // The clock the scene's own waits are measured on: the engine clock less the time the
  // scene stood paused.
  const Clock& sceneClock() const { return sceneClock_; }

  // --- the process ---
  // Callbacks that put the game's process-wide state back to program start; registering
  // again under a key replaces that key's callback, an empty callback removes it.
  void onProcessReset(const std::string& key, std::function<void()> fn) { resetHooks_.set(key, std::move(fn)); }
  // As a new process would start, but for the store and the registered scenes: drops the
  // scene, every sequence and all input, then runs the reset callbacks. Nothing runs until
  // the next boot.
  void resetProcess();
  // Callbacks for the moment the program may be about to end (the window closed, Quit, a
  // signal, the page hidden or going away): the last chance to save. In the browser they
  // run each time the page hides, so they should be safe to run more than once.
  void onQuit(const std::string& key, std::function<void()> fn) { quitHooks_.set(key, std::move(fn)); }
  // Backends call it as the program ends; a hook that quits again does not run twice.
  void runQuitHooks();
  // What to do when the system tells of a change: a language's texts have arrived.
  void onSystemChange(std::function<void()> fn) { systemChange_ = std::move(fn); }
  void systemChanged() {
    if (systemChange_) systemChange_();
  }

  int randomRange(int lo, int hi) { return services_.random->range(lo, hi); }
  PrefStore& prefs() { return *services_.prefs; }
  SaveStore& saves() { return *services_.saves; }
  NetLink* link() { return services_.link; }  // none where this copy cannot play online
  AdSdk& ads() { return *services_.ads; }
  System& system() { return *services_.system; }
  // Sound effects by name and vibration, behind one switch.
  Feedback& sound() { return feedback_; }

  // Draws `obj` travelling along `points` (its own units) to where it already stands; see
  // Motion.h. Nothing but the drawing changes.
  void animateAlong(GameObject* obj, std::vector<Vec2> points, PathStyle style = PathStyle::Glide,
                    std::function<void(int)> landed = {}) {
    motion_.animateAlong(obj, std::move(points), style, nowMicros(), std::move(landed));
  }
  Motion& motion() { return motion_; }
  const Motion& motion() const { return motion_; }
  // Where the renderers draw `obj` (and its children) now.
  DrawShift drawShift(const GameObject& obj) const {
    return motion_.animating() ? motion_.shiftOf(obj, nowMicros()) : DrawShift{};
  }

  // --- input, queued by the backend and dispatched at the start of the next frame ---
  void pointerDownCanvas(Vec2 canvasPx);  // a finger or the mouse goes down
  void pointerDownWorld(Vec2 world);      // the same at a world point (tests)
  void pointerMoveCanvas(Vec2 canvasPx);
  void pointerMoveWorld(Vec2 world);
  void pointerLeave();             // the pointer left the window
  void press(GameObject* button);  // a press of this UI button (tests)
  // The Back key (Esc on the desktop) or the browser's Back: offered to onBack of the
  // shown objects' components, the last in hierarchy order (the topmost drawn) first,
  // until one takes it. Nothing happens if none does.
  void back();
  // A key typed (see Component::onTyped): a letter, a digit, '\b' or '\n', whichever
  // keyboard layout made it; other characters are ignored. One the screen does not take as
  // typing is the key it is (C, P, 1 to 4, Backspace, Enter), as key() has it.
  void type(char c);
  // Whether the game takes Back now (in a match or a sub-screen, not on the menu). The
  // browser catches its Back only while this is on; a boot turns it off.
  void setCatchBack(bool on);
  bool catchesBack() const { return catchBack_; }
  // A touch at a world point now, as a finger there makes it: a key acting on a cell.
  void touchWorld(Vec2 world);

  // --- keys and the keyboard's focus
  // A key from the keyboard or the page, dispatched at the start of the next frame. Tab and
  // Shift+Tab move the focus through the buttons a touch could press, in reading order;
  // Enter or Space presses the focused button; anything else (and Enter or Space with no
  // button focused) is offered to onKey of the shown objects, the topmost drawn first.
  void key(Key k);
  // The focused button while it is one a touch could press; nullptr otherwise.
  GameObject* focusedButton() const;
  // Gives the focus to `button` (nullptr: to none); a new focus is announced by its caption.
  void focusButton(GameObject* button);
  // The buttons Tab goes through, in reading order: rows from the top, each from the left.
  std::vector<GameObject*> focusableButtons() const;
  // Whether the player plays by keys now: a key came after the last touch or click. Focus
  // rings are drawn only then.
  bool keyboardInUse() const { return keyboardInUse_; }
  // The button the renderers draw a focus ring round, if any.
  GameObject* focusRing() const { return keyboardInUse_ ? focusedButton() : nullptr; }
  // What a button says it is: its label (written in English) if it has one, else its caption.
  static const std::string& captionOf(const GameObject& button);
  // Says `text`, in the language shown (see TextLookup.h), to the player's screen reader (the
  // page's live region); empty texts are not said.
  void announce(const std::string& text);
  // Every text of the scene (its templates too) looked up again: the language has changed.
  void lookUpTextsAgain();

  // The same from a real screen (a window, a page), through the tap guard: `finger` is the
  // screen's id for it, TapGuard::kMouse for the mouse.
  void fingerDown(int finger, Vec2 canvasPx);
  void fingerUp(int finger) { tapGuard_.up(finger); }
  void fingersLost() { tapGuard_.lost(); }  // the window or page lost the touches

  // --- the window's shape, from the backend: a window wider than tall shows the landscape
  // layout of a screen that has one. Objects keep their state; only placements change.
  void setWindowShape(float width, float height);
  Layout layout() const { return scene_ ? scene_->placed_ : Layout::Portrait; }
  // The design canvas of the layout shown: 1080×1920, or 1920×1080 in landscape.
  Vec2 canvas() const { return layout() == Layout::Portrait ? Vec2{kCanvasW, kCanvasH} : Vec2{kCanvasH, kCanvasW}; }
  // What of the design plane the window shows (the canvas and the room beside it).
  View view() const { return view_; }

  // --- the frame loop ---
  void runFrame();
  // Whether another frame is needed soon even without input or a due wait: work left at
  // this instant, or a picture on its way.
  bool wantsFrame() const { return hasWorkNow() || motion_.animating(); }
  // Whether work is left at this very instant (input, starts, a load, or the last frame
  // changed something), which frames at the same time can finish.
  bool hasWorkNow() const;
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
    const Component* owner;
  };
  struct Input {
    enum Kind { DownCanvas, FingerDown, DownWorld, MoveCanvas, MoveWorld, Leave, Press, Back, KeyDown, Typed } kind;
    Vec2 at;
    GameObject* button = nullptr;
    std::int64_t downAt = 0;  // a finger's: the engine time it went down
    Key key = Key::Enter;
    char typed = 0;
  };

  const SceneDesign* design(const std::string& name) const;
  void dispatch(const Input& in);
  void offerBack();
  // Offers `take` to the components of the shown objects that input reaches, the topmost
  // drawn (last in hierarchy order) first, until one returns true; whether one did.
  template <class F>
  bool offerTopDown(F&& take) {
    std::vector<GameObject*> shown;
    forEachShown([&](GameObject& o) { shown.push_back(&o); });
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      GameObject* o = *it;
      if (o->removing || !o->activeInHierarchy() || !reachable(o)) continue;
      for (std::size_t i = 0; i < o->components().size(); ++i)
        if (take(*o->components()[i])) return true;
    }
    return false;
  }
  // The keyboard's part of a frame: the focus, the focused button, or onKey; a key typed
  // goes to onTyped first, then has the meaning its key has, if any.
  void dispatchKey(Key k);
  void dispatchTyped(char c);
  bool focusable(const GameObject* o) const;
  void setKeyboardInUse(bool on);
  void touchCollider(GameObject* obj);
  // Whether input and sequences reach the object now (always, unless the scene is paused).
  bool reachable(const GameObject* o) const { return !scenePaused() || (o && o->runsWhilePaused()); }
  // Whether a sequence's wait has ended, on the clock it is measured on.
  bool waitOver(const Running& r) const;
  // Tells the tap guard which buttons are shown, when anything drawn changed.
  void noteButtons();
  void hoverTo(GameObject* obj);
  void resume(Running& r);
  void applyRemovals();
  void applyLoad();
  // Places the scene's objects for the layout the window's shape asks for, and for the view
  // (`fresh`: a scene just built, placed whatever the view was before).
  void placeScene(bool fresh);
  // The canvas widened or made taller about its centre to the window's shape.
  static View viewOf(Vec2 canvas, Vec2 window);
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
  Motion motion_;
  Feedback feedback_;
  // By name, in the order registered; a program has a few dozen, so a list does.
  std::vector<std::pair<std::string, SceneDesign>> designs_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingLoad_;
  std::vector<Running> running_;
  std::vector<Input> input_;
  // Reused between frames so that a frame allocates nothing when nothing changes.
  std::vector<GameObject*> shownScratch_;
  std::vector<std::uint64_t> dueScratch_;
  Sequence::Handle resuming_{};  // the sequence running now, which nothing may end under it
  std::uint64_t nextSerial_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t revision_ = 1;
  std::uint64_t frames_ = 0;
  std::uint64_t sceneLoads_ = 0;
  bool pendingStarts_ = false;
  bool pendingRemovals_ = false;
  bool activeLastFrame_ = true;
  GameObject* hovered_ = nullptr;
  StandingClock sceneClock_;
  HookList resetHooks_;
  HookList quitHooks_;
  std::function<void()> systemChange_;
  bool catchBack_ = false;
  GameObject* focused_ = nullptr;
  bool keyboardInUse_ = false;
  bool quitting_ = false;
  Vec2 window_{kCanvasW, kCanvasH};  // the window's shape, as the backend last said
  View view_;
  TapGuard tapGuard_;
  std::uint64_t buttonsRevision_ = 0;

  friend class GameObject;
};

inline Engine& engine() { return Engine::get(); }

}  // namespace wc
