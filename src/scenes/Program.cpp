#include "scenes/Program.h"

#include "lang/Language.h"
#include "lang/Translate.h"
#include "menus/LanguageChoice.h"
#include "scenes/SceneDesigns.h"

namespace wc {

namespace {
struct ProgramState {
  MatchOptions options;
  Match match;
  OnlineSession online;
};
ProgramState& state() {
  static ProgramState s;
  return s;
}
}  // namespace

MatchOptions& matchOptions() { return state().options; }
Match& currentMatch() { return state().match; }
OnlineSession& onlineSession() { return state().online; }

void resetProgramState() {
  state() = ProgramState{};
  lang::choose(lang::Language::English);  // until a scene applies the language wanted
}

void registerScenes(Engine& e) {
  // Every text the game shows passes through the lookup of the language chosen; a language's
  // texts that arrive later (the page's packs) show the screen in it at once.
  setTextLookup(&lang::translate);
  e.onSystemChange(languagechoice::texts);
  scenes::registerAll(e, currentMatch(), matchOptions(), onlineSession());
}

}  // namespace wc
