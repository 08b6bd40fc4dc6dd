// Sizes people can use on a 390-wide phone, where a design pixel is 390/1080 of a CSS
// pixel in either layout: every button at least 44 CSS pixels each way, every text at
// least 12. Every object of every screen counts, hidden ones too (panels, end buttons),
// except the rules pages' pictures: a picture of the board shows the match shrunk, labels
// and all, and takes no touch.
#include <gtest/gtest.h>

#include <string>

#include "menus/MatchOptionsScreen.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "scenes/SceneDesigns.h"
#include "support/Seating.h"

namespace wc {
namespace {

constexpr float kCssPerDesign = 390.0f / 1080.0f;

void walk(const GameObject& o, std::string& out) {
  if (o.illustration) return;
  if (o.ui() && o.get<Button>() && (o.size.x * kCssPerDesign < 44 || o.size.y * kCssPerDesign < 44))
    out += " button " + o.name() + " " + std::to_string(int(o.size.x * kCssPerDesign)) + "x" +
           std::to_string(int(o.size.y * kCssPerDesign)) + ";";
  // A world text's size is in world units: the camera makes pixels of them.
  if (auto* t = o.get<Text>()) {
    const float px = t->fontSize * (o.ui() ? 1 : engine().scene()->camera.pixelsPerUnit);
    if (px * kCssPerDesign < 12) out += " text " + o.name() + " " + std::to_string(px * kCssPerDesign) + ";";
  }
  for (auto& c : o.children()) walk(*c, out);
}

TEST(TouchTargets, EveryButtonAndTextIsLargeEnoughOnA390WidePhoneInBothLayouts) {
  const char* scenes[] = {"Splash",   "Menu",    "Setting 1", "Setting 2", "How to 1", "How to 2",
                          "How to 3", "Credits", "Dezadu",    "Game",      "Tutorial"};
  for (const auto& [w, h] : {std::pair{390.0f, 844.0f}, std::pair{844.0f, 390.0f}}) {
    for (const char* scene : scenes) {
      SCOPED_TRACE(std::string(scene) + (w > h ? " landscape" : " portrait"));
      resetProgramState();
      registerScenes(engine());
      testing::seatPlayers(MatchLayout::TwoPlayers, {0, 1, 0, 0});
      headless::Driver d;
      engine().setWindowShape(w, h);
      d.boot(scene);
      std::string small;
      for (auto& r : engine().scene()->roots()) walk(*r, small);
      EXPECT_EQ(small, "");
    }
  }
}

}  // namespace
}  // namespace wc
