#pragma once
// The one place every text the player reads passes through on its way to the screen or a
// screen reader: the English the code writes, in the language chosen (Language.h). A text is
// looked up whole; failing that, with each run of digits standing for a number ("Player 2's\n
// Turn" is looked up as "Player %d's\nTurn", the number put back in the translation); failing
// that, line by line. A text that is not in the catalog, or has no letter, shows as written.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lang/Language.h"

namespace wc::lang {

// The text in the language chosen into `out`; false when it shows as written.
bool translate(const std::string& english, std::string& out);
std::string translated(const std::string& english);

// A message made of parts: `pattern` in the language chosen, then each %s (or %N$s, for a
// language that puts the parts in another order) replaced by its part.
std::string format(const char* pattern, std::initializer_list<std::string_view> parts);

// For the check that every text the game shows is translated: while on, each text looked up
// that the language chosen has no translation for (in English, every text looked up), in the
// form the catalog holds it: with %d for its numbers, a message's pattern as it is.
void noteTexts(bool on);
std::vector<std::string> takeNoted();
// Whether `form` has a translation in `l`.
bool translatedIn(Language l, const std::string& form);

// Whether the texts of `l` are here. The desktop program holds every language's; the browser's
// fetches a language's texts apart (its pack) for a player who reads it, and hands them over.
bool hasTexts(Language l);
// Takes a language's pack over; false (and nothing taken) when it is not this catalog's, whole.
bool supplyTexts(Language l, std::string pack);

}  // namespace wc::lang
