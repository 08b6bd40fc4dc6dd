#pragma once
#include <SDL.h>

#include <cstddef>
#include <map>

#include "Picture.h"

namespace wc::desktop {

// Textures kept by a key, made on first use. Entries unused for a while are dropped once
// the cache grows (texts change, window sizes change), and once their pixels pass a budget
// every entry the last picture did not use goes, so memory stays bounded.
template <class Key>
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture for `key`, made by `make()` if absent; a failure (no texture) is kept too,
  // so it is not retried on every draw.
  template <class Make>
  const Picture& get(const Key& key, Make&& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
      it = entries_.emplace(key, Entry{make(), 0}).first;
      bytes_ += bytesOf(it->second.picture);
    }
    it->second.lastUse = draws_;
    return it->second.picture;
  }
  // Called after each drawn picture.
  void endDraw() {
    ++draws_;
    const bool full = bytes_ > kBudgetBytes;
    if (entries_.size() <= kKeep && !full) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
      const unsigned long unused = draws_ - it->second.lastUse;  // 1: used in the last picture
      if (unused > kStaleDraws || (full && unused > 1)) {
        bytes_ -= bytesOf(it->second.picture);
        if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  void clear() {
    for (auto& [key, e] : entries_)
      if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
    entries_.clear();
    bytes_ = 0;
  }

 private:
  static constexpr std::size_t kKeep = 256;
  static constexpr unsigned long kStaleDraws = 120;
  static constexpr std::size_t kBudgetBytes = std::size_t{8} << 20;
  static std::size_t bytesOf(const Picture& p) {
    return p.texture ? static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4 : 0;
  }
  struct Entry {
    Picture picture;
    unsigned long lastUse = 0;
  };
  std::map<Key, Entry> entries_;
  unsigned long draws_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace wc::desktop
