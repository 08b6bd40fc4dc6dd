#pragma once
// The languages the game speaks, and the one it speaks now. The code is written in English;
// German, French and Spanish come from the PO files under po/, compiled in at build time.
#include <optional>
#include <string_view>

namespace wc::lang {

enum class Language : unsigned char { English = 1, German = 2, French = 3, Spanish = 4 };
inline constexpr int kLanguages = 4;

// The language texts are shown in now: English until another is chosen.
Language current();
void choose(Language l);
// Each language by its own name ("Deutsch"), and by its tag ("de").
const char* nativeName(Language l);
const char* tag(Language l);
// The language of a locale or a browser's tag ("de_DE.UTF-8", "fr-CA", "es"), if it is ours;
// "C" and "POSIX" are English.
std::optional<Language> fromTag(std::string_view tag);
// A stored choice (the pref "language": 1 English, 2 Deutsch, 3 Français, 4 Español).
std::optional<Language> fromNumber(int n);

}  // namespace wc::lang
