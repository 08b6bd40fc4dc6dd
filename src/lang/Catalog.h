#pragma once
// The translations, generated at build time from po/*.po (scripts/po-catalog.py): every
// msgid the program shows by its 32-bit FNV-1a hash, in ascending order of the hashes (a text
// looked up that is no msgid shares a hash with one about once in 25 million); and for
// each language but English its texts in the same order, each ended by a NUL (an empty text
// for one not translated).
#include <cstddef>
#include <cstdint>

namespace wc::lang::catalog {

extern const unsigned kCount;
// The catalog's own id, so that a language's texts kept apart (the page's packs) are known to
// be this catalog's.
extern const std::uint32_t kCatalogId;
extern const std::uint32_t kHash[];
// German, French, Spanish; none in a build that keeps them apart (the browser's).
extern const bool kTextsApart;
extern const char* const kTexts[3];

// The hash the catalog is keyed by.
constexpr std::uint32_t hash(const char* s, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 16777619u;
  return h;
}

}  // namespace wc::lang::catalog
