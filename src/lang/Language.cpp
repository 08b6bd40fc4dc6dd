/*
 * Keeps the one language in use for the whole program and converts languages to and from numbers
 * and tags; a language's table row is its number minus one, so the rows must stay in the enum's
 * order.
 */
#include "lang/Language.h"

namespace wc::lang {

namespace {
Language chosen = Language::English;

struct Known {
  const char* tag;
  const char* name;
};
constexpr Known kKnown[kLanguages] = {{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}};

const Known& known(Language l) {
  const int i = static_cast<int>(l) - 1;
  return kKnown[i >= 0 && i < kLanguages ? i : 0];
}
}  // namespace

Language current() { return chosen; }
// A number outside 1 to 4 becomes English, so current() stays within the table.
void choose(Language l) { chosen = fromNumber(static_cast<int>(l)).value_or(Language::English); }
const char* nativeName(Language l) { return known(l).name; }
const char* tag(Language l) { return known(l).tag; }

std::optional<Language> fromNumber(int n) {
  if (n < 1 || n > kLanguages) return std::nullopt;
  return static_cast<Language>(n);
}

std::optional<Language> fromTag(std::string_view t) {
  // The language part: up to the territory, the encoding or the variant.
  const std::size_t end = t.find_first_of("_-.@");
  std::string_view part = t.substr(0, end);
  if (part == "C" || part == "POSIX") return Language::English;
  if (part.size() != 2) return std::nullopt;
  // Bit 0x20 turns ASCII capitals into small letters: "DE-at" is cut to "DE", matches row 1 and
  // gives 2, German.
  const char a = static_cast<char>(part[0] | 0x20), b = static_cast<char>(part[1] | 0x20);
  for (int i = 0; i < kLanguages; ++i)
    if (kKnown[i].tag[0] == a && kKnown[i].tag[1] == b) return static_cast<Language>(i + 1);
  return std::nullopt;
}

}  // namespace wc::lang
