#pragma once
// How a text the game sets becomes the words shown (and said to a screen reader): the program
// installs the lookup of the language chosen; without one every text shows as written. The
// engine keeps the text as written beside the words shown, so a screen can be shown again in
// another language (Engine::lookUpTextsAgain).
#include <string>

namespace wc {

// The words for `written` into `shown`; false when `written` shows as it is.
using TextLookup = bool (*)(const std::string& written, std::string& shown);
void setTextLookup(TextLookup lookup);
bool lookUpText(const std::string& written, std::string& shown);
// The words shown for `written`.
std::string wordsFor(const std::string& written);

}  // namespace wc
