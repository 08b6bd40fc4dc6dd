#include "menus/FeedbackPrefs.h"
#include "menus/LanguageChoice.h"
#include "platform/Engine.h"
#include "platform/OnlinePlayHere.h"
#include "scenes/SceneDesigns.h"

namespace wc::scenes {

namespace {
// Every scene is built in the language chosen, and applies the sound and motion prefs as it
// starts, after whatever boot turned the engine's switches back on.
SceneDesign withFeedbackPrefs(SceneDesign design) {
  return [design = std::move(design)](Scene& s) {
    languagechoice::apply();
    design(s);
    s.add("Feedback prefs")->add<FeedbackPrefs>();
  };
}
}  // namespace

void registerAll(Engine& e, Match& m, MatchOptions& o, OnlineSession& online) {
  auto add = [&e](const std::string& name, SceneDesign design) {
    e.registerScene(name, withFeedbackPrefs(std::move(design)));
  };
  add(kFirstScene, designSplash);
  add("Game", [&m, &o, &online](Scene& s) {
    designGame(s, m, o, online.stage() == OnlineSession::Stage::Playing ? &online : nullptr);
  });
  add("Menu", [&m, &o, &online](Scene& s) {
    online.choosing = false;  // the options screens are for this table again
    designMenu(s, m, o);
  });
  add("Setting 1", [&o](Scene& s) { designSetting1(s, o); });
  add("Setting 2", [&o, &online](Scene& s) { designSetting2(s, o, online.choosing ? &online : nullptr); });
  if (onlinePlayHere()) add("Online", [&m, &o, &online](Scene& s) { designOnline(s, m, o, online); });
  add("How to 1", designHowTo1);
  add("How to 2", designHowTo2);
  add("How to 3", designHowTo3);
  add("Credits", designCredits);
  add("Dezadu", designDezadu);
  add("Tutorial", [&m, &o](Scene& s) { designTutorial(s, m, o); });
  add("Statistics", designStatistics);
}

}  // namespace wc::scenes
