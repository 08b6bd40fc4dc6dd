#include "menus/LanguageChoice.h"

#include "lang/Translate.h"

namespace wc {

namespace languagechoice {

lang::Language wanted() {
  if (auto n = engine().prefs().get("language"))
    if (auto chosen = lang::fromNumber(*n)) return *chosen;
  for (const std::string& tag : engine().system().languages())
    if (auto l = lang::fromTag(tag)) return *l;
  return lang::Language::English;
}

void apply() {
  const lang::Language was = lang::current();
  lang::Language want = wanted();
  // Texts the system keeps apart are taken over; until they are here, English.
  if (!lang::hasTexts(want)) {
    std::string pack;
    if (!engine().system().languageTexts(lang::tag(want), pack) || !lang::supplyTexts(want, std::move(pack)))
      want = lang::Language::English;
  }
  lang::choose(want);
  // The system shows a few texts of its own (the page's): at the start, and at each change.
  static bool told = false;
  if (!told || lang::current() != was) engine().system().setLanguage(lang::tag(lang::current()));
  told = true;
}

void texts() {
  apply();
  engine().lookUpTextsAgain();
}

}  // namespace languagechoice

void LanguageSwitch::start() { showCaption(); }

void LanguageSwitch::next() {
  // From the one chosen (whose texts may still be on their way), the next.
  const int n = static_cast<int>(languagechoice::wanted()) % lang::kLanguages + 1;
  engine().prefs().set("language", n);
  languagechoice::texts();
  showCaption();
  engine().announce(button ? Engine::captionOf(*button) : std::string());
}

void LanguageSwitch::showCaption() {
  if (!button) return;
  const lang::Language l = languagechoice::wanted();
  // The language by its own name, never translated.
  if (GameObject* caption = button->child("Text")) caption->get<Text>()->setText(lang::nativeName(l));
}

}  // namespace wc
