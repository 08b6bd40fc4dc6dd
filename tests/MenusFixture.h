#pragma once
// A fresh program on the headless backend for the menu tests, with helpers that press
// buttons by name the way a player would reach them.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace wc::test {

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProgramState();
    registerScenes(engine());
  }

  void boot(const std::string& scene) { d.boot(scene); }

  // Presses the shown button with this name and runs the frame (and any scene it loads).
  ::testing::AssertionResult press(const std::string& name) {
    GameObject* b = engine().find(name);
    if (!b) return ::testing::AssertionFailure() << "no shown object \"" << name << "\" in " << engine().sceneName();
    engine().press(b);
    d.frame();
    return ::testing::AssertionSuccess();
  }
  // Presses a sequence of buttons in order.
  ::testing::AssertionResult pressAll(std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (auto r = press(n); !r) return r;
    return ::testing::AssertionSuccess();
  }

  bool shown(const std::string& name) const { return engine().find(name) != nullptr; }
  std::string label(const std::string& name) const {
    GameObject* o = engine().find(name);
    return o && o->get<Text>() ? o->get<Text>()->text() : "<missing " + name + ">";
  }

  headless::Driver d;
};

}  // namespace wc::test
