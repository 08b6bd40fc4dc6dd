#pragma once
// The language the game speaks: the one chosen with "Button language" (the pref `language`, 1
// English, 2 Deutsch, 3 Français, 4 Español), or else the system's (the desktop's locale, the
// browser's languages), or else English. Every scene applies it before it is built.
#include "lang/Language.h"
#include "platform/Engine.h"

namespace wc {

namespace languagechoice {
lang::Language wanted();
// Speaks the language wanted from now on, once its texts are here (English meanwhile).
void apply();
// As apply, and the scene on screen shown again in it: a language's texts have arrived.
void texts();
}  // namespace languagechoice

// "Button language" on the menu: its caption names the language spoken; a press goes on to
// the next one, keeps it, and shows the screen in it at once.
class LanguageSwitch : public ComponentOf<LanguageSwitch> {
 public:
  GameObject* button = nullptr;

  void start() override;
  void next();

 private:
  void showCaption();
};

}  // namespace wc
