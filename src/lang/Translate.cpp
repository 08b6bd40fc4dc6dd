#include "lang/Translate.h"

#include <algorithm>
#include <optional>

#include "lang/Catalog.h"
#include "lang/Language.h"

namespace wc::lang {

namespace {

bool noting = false;
std::vector<std::string>& misses() {
  static std::vector<std::string> m;
  return m;
}
void miss(const std::string& form) {
  if (noting && std::find(misses().begin(), misses().end(), form) == misses().end()) misses().push_back(form);
}

// A language's texts that came apart from the program (a page's pack), by language.
std::string& supplied(int language) {
  static std::string texts[3];
  return texts[language];
}

// Where each text of a language starts, found once; none while its texts are not here.
std::vector<const char*>& index(int language) {
  static std::vector<const char*> at[3];
  return at[language];
}
const std::vector<const char*>& starts(int language) {
  std::vector<const char*>& at = index(language);
  const char* p = catalog::kTextsApart ? (supplied(language).empty() ? nullptr : supplied(language).data())
                                       : catalog::kTexts[language];
  if (at.empty() && p && catalog::kCount > 0)
    for (unsigned i = 0; i < catalog::kCount; ++i) {
      at.push_back(p);
      while (*p) ++p;
      ++p;
    }
  return at;
}

// The translation of a msgid in `l`; none for English, for a text the catalog does not hold,
// and for one it holds untranslated.
std::optional<std::string_view> findIn(Language l, std::string_view msgid) {
  const int language = static_cast<int>(l) - 2;
  if (language < 0 || language > 2 || msgid.size() > 0xffff) return std::nullopt;
  const std::uint32_t h = catalog::hash(msgid.data(), msgid.size());
  const std::uint32_t* end = catalog::kHash + catalog::kCount;
  const std::uint32_t* at = std::lower_bound(catalog::kHash, end, h);
  if (at == end || *at != h) return std::nullopt;
  const auto i = static_cast<std::size_t>(at - catalog::kHash);
  const std::vector<const char*>& texts = starts(language);
  if (i >= texts.size()) return std::nullopt;
  std::string_view text = texts[i];
  if (text.empty()) return std::nullopt;
  return text;
}
std::optional<std::string_view> find(std::string_view msgid) { return findIn(current(), msgid); }

// Whether the catalog holds `msgid` (translated or not).
bool isMsgid(std::string_view msgid) {
  const std::uint32_t h = catalog::hash(msgid.data(), msgid.size());
  return std::binary_search(catalog::kHash, catalog::kHash + catalog::kCount, h);
}

// A translation with its %s, %d and %N$s (or %N$d) replaced by `parts`, and %% by %.
std::string put(std::string_view t, const std::string_view* parts, std::size_t count) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '%' || i + 1 >= t.size()) {
      out += t[i];
      continue;
    }
    std::size_t j = i + 1, n = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') n = n * 10 + static_cast<std::size_t>(t[j++] - '0');
    const bool numbered = n > 0 && j < t.size() && t[j] == '$';
    if (numbered) ++j;
    if (t[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (j < t.size() && (t[j] == 's' || t[j] == 'd') && (numbered || j == i + 1)) {
      const std::size_t k = numbered ? n - 1 : next++;
      if (k < count) out += parts[k];
      i = j;
    } else {
      out += t[i];
    }
  }
  return out;
}

// A text with a word to translate: a letter, in more than one character (a key's letter, as
// on the room code's keys, is the same in every language).
bool hasLetter(const std::string& s) {
  return s.size() > 1 && std::any_of(s.begin(), s.end(), [](char c) {
           const auto u = static_cast<unsigned char>(c);
           return (u | 0x20) >= 'a' && (u | 0x20) <= 'z';
         });
}

// The text with each run of digits as %d (and % as %%), and the runs themselves.
std::string numbersOut(const std::string& s, std::vector<std::string_view>& numbers) {
  std::string form;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] >= '0' && s[i] <= '9') {
      std::size_t j = i;
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      numbers.push_back(std::string_view(s).substr(i, j - i));
      form += "%d";
      i = j;
    } else {
      form += s[i] == '%' ? "%%" : std::string(1, s[i]);
      ++i;
    }
  }
  return form;
}

// One text (no line breaks handled): whole, then with its numbers standing out.
bool translateOne(const std::string& english, std::string& out, bool noteIt) {
  if (english.empty() || !hasLetter(english)) return false;
  if (auto t = find(english)) {
    out = *t;
    return true;
  }
  std::vector<std::string_view> numbers;
  const std::string form = numbersOut(english, numbers);
  if (!numbers.empty())
    if (auto t = find(form)) {
      out = put(*t, numbers.data(), numbers.size());
      return true;
    }
  if (noteIt) miss(numbers.empty() ? english : form);
  return false;
}

}  // namespace

bool translate(const std::string& english, std::string& out) {
  const bool lines = english.find('\n') != std::string::npos;
  if (current() == Language::English) {
    // Every text in the form the catalog would hold it: whole, or a text of several lines
    // that the catalog does not hold whole line by line (as the other languages look it up).
    if (!noting) return false;
    std::vector<std::string_view> numbers;
    if (!lines || isMsgid(english) || isMsgid(numbersOut(english, numbers))) {
      translateOne(english, out, true);
      return false;
    }
    for (std::size_t from = 0;;) {
      const std::size_t nl = english.find('\n', from);
      translateOne(english.substr(from, nl == std::string::npos ? std::string::npos : nl - from), out, true);
      if (nl == std::string::npos) break;
      from = nl + 1;
    }
    return false;
  }
  if (translateOne(english, out, !lines)) return true;
  if (!lines) return false;
  // Line by line, each as it is found.
  std::string joined;
  bool any = false;
  std::size_t from = 0;
  for (;;) {
    const std::size_t nl = english.find('\n', from);
    const std::string line = english.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    std::string shown;
    if (translateOne(line, shown, true)) {
      joined += shown;
      any = true;
    } else {
      joined += line;
    }
    if (nl == std::string::npos) break;
    joined += '\n';
    from = nl + 1;
  }
  if (any) out = std::move(joined);
  return any;
}

std::string translated(const std::string& english) {
  std::string out;
  return translate(english, out) ? out : english;
}

std::string format(const char* pattern, std::initializer_list<std::string_view> parts) {
  const std::string p = pattern;
  std::optional<std::string_view> t = find(p);
  if (!t) miss(p);
  return put(t ? *t : std::string_view(p), parts.begin(), parts.size());
}

bool translatedIn(Language l, const std::string& form) { return findIn(l, form).has_value(); }

bool hasTexts(Language l) {
  const int language = static_cast<int>(l) - 2;
  if (language < 0 || language > 2) return true;  // English needs none
  return !catalog::kTextsApart || !supplied(language).empty();
}

bool supplyTexts(Language l, std::string pack) {
  const int language = static_cast<int>(l) - 2;
  if (language < 0 || language > 2 || !catalog::kTextsApart) return false;
  // This catalog's texts, whole: its mark and id, then exactly one text for each msgid.
  const std::uint32_t id = catalog::kCatalogId;
  const char head[8] = {'W',
                        'C',
                        'L',
                        '1',
                        static_cast<char>(id & 0xff),
                        static_cast<char>((id >> 8) & 0xff),
                        static_cast<char>((id >> 16) & 0xff),
                        static_cast<char>((id >> 24) & 0xff)};
  if (pack.size() < 8 || pack.compare(0, 8, head, 8) != 0) return false;
  pack.erase(0, 8);
  if (static_cast<unsigned>(std::count(pack.begin(), pack.end(), '\0')) != catalog::kCount ||
      (!pack.empty() && pack.back() != '\0'))
    return false;
  supplied(language) = std::move(pack);
  index(language).clear();
  return true;
}

void noteTexts(bool on) {
  noting = on;
  misses().clear();
}

std::vector<std::string> takeNoted() {
  std::vector<std::string> out;
  out.swap(misses());
  return out;
}

}  // namespace wc::lang
