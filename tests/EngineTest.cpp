// The engine layer on virtual time: sequences, removal, finds, templates, scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

// What happened, and when (engine microseconds).
std::vector<std::pair<std::string, std::int64_t>> events;
void note(const std::string& what) { events.emplace_back(what, engine().nowMicros()); }

// Runs `steps` steps of a sequence `gap` seconds apart, noting each.
class Ticker : public ComponentOf<Ticker> {
 public:
  std::string label;
  double gap = 0.8;
  int steps = 3;
  double delay = 0;  // seconds before the sequence starts
  void start() override { startSequence(delay > 0 ? later() : run()); }
  Sequence later() {
    co_await wait(delay);
    startSequence(run());
  }
  Sequence run() {
    for (int i = 0; i < steps; ++i) {
      note(label + std::to_string(i));
      co_await wait(gap);
    }
    note(label + " done");
  }
};

// A component with a field, to see copies carry it.
class Marker : public ComponentOf<Marker> {
 public:
  int value = 0;
  int starts = 0;
  void start() override { ++starts; }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    engine().shutdown();
  }
  // Registers `design` under a scene name and boots into it.
  void bootWith(SceneDesign design) {
    engine().registerScene("EngineTest", std::move(design));
    driver.boot("EngineTest");
  }
  static std::int64_t micros(double s) { return WaitSeconds::toMicros(s); }
  headless::Driver driver;
};

TEST_F(EngineTest, SequenceStepsRunAtTheirDueTimesOnVirtualTime) {
  bootWith([](Scene& s) {
    auto* t = s.add("ticker")->add<Ticker>();
    t->label = "a";
  });
  // The first step runs at once, on the first frame.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(std::string("a0"), std::int64_t{0}));

  // A wait ends exactly at its due time, not at the next 1/60 s frame.
  driver.advance(0.799);
  EXPECT_EQ(events.size(), 1u);
  driver.advance(0.001);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], std::make_pair(std::string("a1"), micros(0.8)));

  driver.advance(5);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2], std::make_pair(std::string("a2"), micros(1.6)));
  EXPECT_EQ(events[3], std::make_pair(std::string("a done"), micros(2.4)));
}

// Any double makes a defined wait: rounded to the microsecond, not a number no wait at
// all, and anything longer than the clock can count held just short of its end.
TEST(WaitSecondsTest, EveryLengthConvertsWithoutOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, std::int64_t> cases[] = {
      {0.8, 800000},
      {-0.8, -800000},
      {0.0000004, 0},
      {0.0000005, 1},
      {std::nan(""), 0},
      {inf, 1000000000000000000},
      {-inf, -1000000000000000000},
      {1e13, 1000000000000000000},
      {1e300, 1000000000000000000},
      {-1e13, -1000000000000000000},
  };
  for (auto [seconds, want] : cases) EXPECT_EQ(WaitSeconds::toMicros(seconds), want) << seconds;
}

TEST_F(EngineTest, SequencesDueTogetherResumeInStartOrder) {
  bootWith([](Scene& s) {
    // "a" comes first in the scene but starts its sequence 0.4 s after "b"; both
    // waits end at 0.8 s, and the one started first resumes first.
    auto* a = s.add("a")->add<Ticker>();
    a->label = "a";
    a->steps = 1;
    a->delay = 0.4;
    a->gap = 0.4;
    auto* b = s.add("b")->add<Ticker>();
    b->label = "b";
    b->steps = 1;
  });
  driver.advance(0.8);
  std::vector<std::string> order;
  for (auto& e : events) order.push_back(e.first);
  EXPECT_EQ(order, (std::vector<std::string>{"b0", "a0", "b done", "a done"}));
  EXPECT_EQ(events[1].second, micros(0.4));
  EXPECT_EQ(events[2].second, micros(0.8));
  EXPECT_EQ(events[3].second, micros(0.8));
}

// Removes its target during its own step and checks what the rest of the step sees.
class Remover : public ComponentOf<Remover> {
 public:
  GameObject* target = nullptr;
  bool done = false;
  bool presentDuringStep = false;
  bool foundAfter = true;
  void update() override {
    if (done) return;
    done = true;
    engine().destroy(target);
    foundAfter = engine().find(target->name()) != nullptr;
    for (auto& r : engine().scene()->roots()) presentDuringStep = presentDuringStep || r.get() == target;
    note("removed");
  }
};

TEST_F(EngineTest, RemovalIsDeferredAndEndsTheObjectsSequences) {
  Remover* remover = nullptr;
  bootWith([&](Scene& s) {
    GameObject* victim = s.add("victim");
    auto* t = victim->add<Ticker>();
    t->label = "v";
    t->steps = 5;
    t->gap = 0.1;
    remover = s.add("remover")->add<Remover>();
    remover->target = victim;
  });
  // Boot ran Start (v0) and the first Update (the removal).
  ASSERT_TRUE(remover->done);
  EXPECT_FALSE(remover->foundAfter) << "a removed object is excluded from finds at once";
  EXPECT_TRUE(remover->presentDuringStep) << "the object lives until the step ends";
  EXPECT_EQ(engine().find("victim"), nullptr);
  bool present = false;
  for (auto& r : engine().scene()->roots()) present = present || r->name() == "victim";
  EXPECT_FALSE(present) << "the removal took effect after the step";
  driver.advance(1.0);
  std::vector<std::string> order;
  for (auto& e : events) order.push_back(e.first);
  EXPECT_EQ(order, (std::vector<std::string>{"v0", "removed"})) << "its sequence ended with it";
  EXPECT_FALSE(engine().nextDue().has_value());
}

// Notes its label on every Update.
class Stepper : public ComponentOf<Stepper> {
 public:
  std::string label;
  GameObject* grow = nullptr;  // gets a Stepper "late" on this one's first Update
  void update() override {
    note(label);
    if (grow) {
      grow->add<Stepper>()->label = "late";
      grow = nullptr;
    }
  }
};
// Update comes from a class between the component and Component.
class Noisy : public Component {
 public:
  std::string label;
  void update() override { note("noisy " + label); }
};
class QuietLeaf : public Noisy {
 public:
  Component* clone() const override { return new QuietLeaf(*this); }
};

TEST_F(EngineTest, UpdateRunsEachFrameForShownObjectsInHierarchyOrder) {
  GameObject* tmpl = nullptr;
  GameObject* hidden = nullptr;
  bootWith([&](Scene& s) {
    GameObject* a = s.add("a");
    a->add<Marker>();
    a->add<Stepper>()->label = "a";
    a->addChild(std::make_unique<GameObject>("b"))->add<QuietLeaf>()->label = "b";
    GameObject* plain = s.add("plain");
    plain->add<Marker>();
    a->get<Stepper>()->grow = plain;
    hidden = s.add("hidden");
    hidden->add<Stepper>()->label = "hidden";
    hidden->setActive(false);
    tmpl = s.addTemplate("t");
    tmpl->add<QuietLeaf>()->label = "t";
  });
  auto frame = [&] {
    events.clear();
    engine().runFrame();
    std::vector<std::string> order;
    for (auto& e : events) order.push_back(e.first);
    return order;
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(frame(), (List{"a", "noisy b", "late"})) << "a component added to a later object runs in that step";
  engine().instantiate(tmpl, {0, 0, 0});
  EXPECT_EQ(frame(), (List{"a", "noisy b", "late", "noisy t"})) << "a copy keeps its Update";
  hidden->setActive(true);
  EXPECT_EQ(frame(), (List{"a", "noisy b", "late", "hidden", "noisy t"}));
  engine().find("a")->setActive(false);
  EXPECT_EQ(frame(), (List{"late", "hidden", "noisy t"})) << "a hidden parent hides its children";
}

TEST_F(EngineTest, FindSeesShownObjectsOnlyAndWalksPaths) {
  bootWith([](Scene& s) {
    GameObject* panel = s.add("Panel");
    auto inner = std::make_unique<GameObject>("Inner");
    inner->addChild(std::make_unique<GameObject>("Leaf"));
    panel->addChild(std::move(inner));
    GameObject* hiddenTwin = s.add("Twin");
    hiddenTwin->setTag("first");
    hiddenTwin->setActive(false);
    s.add("Twin")->setTag("second");
    GameObject* closed = s.add("Closed");
    closed->addChild(std::make_unique<GameObject>("Leaf"));
    closed->setActive(false);
  });
  Engine& e = engine();
  ASSERT_NE(e.find("Panel/Inner/Leaf"), nullptr);
  EXPECT_EQ(e.find("Panel/Inner/Leaf")->name(), "Leaf");
  EXPECT_EQ(e.find("Panel/Missing"), nullptr);
  ASSERT_NE(e.find("Twin"), nullptr);
  EXPECT_EQ(e.find("Twin")->tag(), "second") << "the hidden one is skipped";
  EXPECT_EQ(e.find("Closed"), nullptr);
  EXPECT_EQ(e.find("Closed/Leaf"), nullptr) << "a child of a hidden object is not shown";
  e.find("Panel")->setActive(false);
  EXPECT_EQ(e.find("Panel/Inner/Leaf"), nullptr);
  EXPECT_EQ(e.find("Panel"), nullptr);
}

TEST_F(EngineTest, FindWithTagListsShownObjectsInCreationOrder) {
  GameObject* tmpl = nullptr;
  bootWith([&](Scene& s) {
    tmpl = s.addTemplate("piece");
    tmpl->setTag("t");
    GameObject* holder = s.add("holder");
    auto deep = std::make_unique<GameObject>("deep");
    deep->setTag("t");
    holder->addChild(std::move(deep));
    s.add("root")->setTag("t");
    GameObject* hidden = s.add("hidden");
    hidden->setTag("t");
    hidden->setActive(false);
  });
  GameObject* copy = engine().instantiate(tmpl, {1, 2, 0});
  std::vector<std::string> names;
  for (GameObject* o : engine().findWithTag("t")) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"deep", "root", "piece(Clone)"}));
  engine().destroy(copy);
  EXPECT_EQ(engine().findWithTag("t").size(), 2u) << "a removed object leaves tag searches at once";
}

TEST_F(EngineTest, TemplateCopiesAreNamedCloneCarryFieldsAndIdentityRotation) {
  GameObject* tmpl = nullptr;
  bootWith([&](Scene& s) {
    tmpl = s.addTemplate("white");
    tmpl->setTag("unclicked");
    tmpl->setRotation(45);
    tmpl->setPosition({9, 9, 9});
    tmpl->add<Marker>()->value = 7;
    tmpl->add<SpriteRenderer>()->setColor(Color{0.5f, 0.25f, 1, 1});
    auto child = std::make_unique<GameObject>("cap");
    child->add<Marker>()->value = 3;
    tmpl->addChild(std::move(child));
  });
  EXPECT_EQ(engine().find("white"), nullptr) << "templates are never found";
  GameObject* c = engine().instantiate(tmpl, {0.675f, -2.7f, 5});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), "white(Clone)");
  EXPECT_EQ(c->tag(), "unclicked");
  EXPECT_EQ(c->rotation(), 0.0f);
  EXPECT_EQ(c->position().x, 0.675f);
  EXPECT_EQ(c->position().y, -2.7f);
  EXPECT_EQ(c->position().z, 5.0f);
  ASSERT_NE(c->get<Marker>(), nullptr);
  EXPECT_NE(c->get<Marker>(), tmpl->get<Marker>());
  EXPECT_EQ(c->get<Marker>()->value, 7);
  EXPECT_EQ(c->get<SpriteRenderer>()->color(), (Color{0.5f, 0.25f, 1, 1}));
  ASSERT_NE(c->child("cap"), nullptr);
  EXPECT_EQ(c->child("cap")->get<Marker>()->value, 3);
  EXPECT_EQ(c->get<Marker>()->gameObject(), c);

  // A copy changes alone, and starts on the next frame.
  c->get<Marker>()->value = 1;
  EXPECT_EQ(tmpl->get<Marker>()->value, 7);
  EXPECT_EQ(c->get<Marker>()->starts, 0);
  driver.frame();
  EXPECT_EQ(c->get<Marker>()->starts, 1);
  EXPECT_EQ(tmpl->get<Marker>()->starts, 0);
}

// Asks for a scene load in its step and notes what the rest of the frame sees.
class Loader : public ComponentOf<Loader> {
 public:
  static inline int survives = 0;  // class-wide: outlives every scene
  bool asked = false;
  void update() override {
    if (asked) return;
    asked = true;
    survives = 42;
    engine().loadScene("EngineTest B");
    note("asked in " + engine().sceneName());
  }
};
class Witness : public ComponentOf<Witness> {
 public:
  void update() override { note("update in " + engine().sceneName()); }
};

TEST_F(EngineTest, SceneLoadReplacesTheSceneAfterTheStepAndStaticsSurvive) {
  engine().registerScene("EngineTest B", [](Scene& s) { s.add("b")->add<Marker>(); });
  bootWith([](Scene& s) {
    s.add("loader")->add<Loader>();
    s.add("witness")->add<Witness>();
  });
  std::vector<std::string> order;
  for (auto& e : events) order.push_back(e.first);
  // The step that asked and the rest of that frame still ran in the old scene.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "asked in EngineTest");
  EXPECT_EQ(order[1], "update in EngineTest");
  EXPECT_EQ(engine().sceneName(), "EngineTest B");
  EXPECT_EQ(engine().find("loader"), nullptr);
  ASSERT_NE(engine().find("b"), nullptr);
  EXPECT_EQ(engine().find("b")->get<Marker>()->starts, 1) << "the new scene's objects started";
  EXPECT_EQ(Loader::survives, 42);
}

}  // namespace
}  // namespace wc

namespace wc {
namespace {

// A component that takes the keys it is given, and notes them.
class KeyTaker : public ComponentOf<KeyTaker> {
 public:
  std::string label;
  bool takes = true;
  bool onKey(Key k) override {
    note(label + " " + std::to_string(static_cast<int>(k)));
    return takes;
  }
};

GameObject* uiButton(Scene& s, const char* name, Vec2 at, Vec2 size, std::function<void()> click = {}) {
  GameObject* o = s.add(name, true);
  o->setPosition({at.x, at.y, 0});
  o->size = size;
  o->add<Button>()->onClick = click ? std::move(click) : [name] { note(std::string("press ") + name); };
  return o;
}

// Tab goes through the buttons a touch could press now, in reading order: rows from the top
// (a centre within half the first one's height of it is the same row), each from the left,
// round at the end; a panel's veil hides what lies under it; Enter presses the focused one.
TEST_F(EngineTest, TabGoesThroughTheButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
  headless::Driver d;
  GameObject* veil = nullptr;
  engine().registerScene("Keys", [&veil](Scene& s) {
    uiButton(s, "right", {800, 500}, {200, 100});
    uiButton(s, "left, a little lower", {200, 530}, {200, 100});
    uiButton(s, "top", {540, 200}, {200, 100});
    uiButton(s, "bottom", {540, 900}, {200, 100});
    uiButton(s, "unbound", {540, 1200}, {200, 100})->get<Button>()->onClick = nullptr;
    uiButton(s, "under the veil", {100, 1500}, {100, 100});
    veil = s.add("veil", true);
    veil->setPosition({540, 1500, 0});
    veil->size = {1080, 400};
    veil->add<Button>();  // takes touches, presses nothing
    veil->setActive(false);
    uiButton(s, "on the veil", {540, 1500}, {200, 100});
  });
  d.boot("Keys");
  auto order = [] {
    std::string out;
    for (GameObject* b : engine().focusableButtons()) out += b->name() + "; ";
    return out;
  };
  EXPECT_EQ(order(), "top; left, a little lower; right; bottom; under the veil; on the veil; ");
  veil->setActive(true);
  EXPECT_EQ(order(), "top; left, a little lower; right; bottom; on the veil; ");
  EXPECT_FALSE(engine().keyboardInUse());
  engine().key(Key::ShiftTab);
  d.frame();
  EXPECT_EQ(engine().focusedButton()->name(), "on the veil");
  EXPECT_TRUE(d.system.said.empty());  // a button without a caption or label says nothing
  engine().key(Key::Tab);
  d.frame();
  EXPECT_EQ(engine().focusRing()->name(), "top");
  engine().key(Key::Enter);
  d.frame();
  EXPECT_EQ(events.back().first, "press top");
  // A touch puts the ring away; the focus stays for the next key.
  engine().pointerDownCanvas({5, 5});
  d.frame();
  EXPECT_EQ(engine().focusRing(), nullptr);
  EXPECT_EQ(engine().focusedButton()->name(), "top");
  // A hidden focused button holds the focus no more.
  engine().focusedButton()->setActive(false);
  EXPECT_EQ(engine().focusedButton(), nullptr);
}

// Keys other than Tab (and Enter or Space with no button focused) go to the components of
// the shown objects, the topmost drawn first, until one takes it; while the scene is paused
// only to objects that run while paused.
TEST_F(EngineTest, OtherKeysGoToTheTopmostComponentThatTakesThem) {
  headless::Driver d;
  engine().registerScene("Keys", [](Scene& s) {
    s.add("below")->add<KeyTaker>()->label = "below";
    auto* above = s.add("above")->add<KeyTaker>();
    above->label = "above";
    above->takes = false;
    GameObject* panel = s.add("panel");
    panel->setRunsWhilePaused(true);
    panel->add<KeyTaker>()->label = "panel";
    panel->setActive(false);
  });
  d.boot("Keys");
  engine().key(Key::C);
  d.frame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "above 9");
  EXPECT_EQ(events[1].first, "below 9");
  events.clear();
  engine().find("above")->setActive(false);
  GameObject* panel = nullptr;
  for (auto& r : engine().scene()->roots())
    if (r->name() == "panel") panel = r.get();
  panel->setActive(true);
  engine().pauseScene();
  engine().key(Key::Enter);
  d.frame();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "panel 4");
}

}  // namespace
}  // namespace wc
