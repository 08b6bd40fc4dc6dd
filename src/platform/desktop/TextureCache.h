#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "CanvasFit.h"
#include "Picture.h"

namespace wc::desktop {

// Textures kept by a key, made on first use. What the last picture used stays; of the rest
// only the most recently used, up to a small fixed budget, so a screen shown again soon is
// quick to draw, while memory beyond what is on screen stays bounded at any window size.
// Entries unused for a while go as well once there are many (texts that change).
template <class Key>
class TextureCache {
 public:
  // A kept picture made for the canvas laid out by `fit`.
  struct Found {
    const Key* key = nullptr;
    const Picture* picture = nullptr;
    CanvasFit fit;
    explicit operator bool() const { return picture != nullptr; }
  };

  TextureCache() = default;
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The kept picture for `key`, if any, marked as used by the picture being drawn.
  const Picture* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    use(it->second);
    return &it->second.picture;
  }
  // The picture for `key`, made by `make()` if absent, for the canvas laid out by `fit`; a
  // failure (no texture) is kept too, so it is not retried on every draw.
  template <class Make>
  const Picture& get(const Key& key, const CanvasFit& fit, Make&& make) {
    if (const Picture* p = find(key)) return *p;
    auto it = entries_.emplace(key, Entry{make(), draws_ - 1, fit}).first;
    bytes_ += bytesOf(it->second.picture);
    use(it->second);
    return it->second.picture;
  }
  // The kept picture with a texture that `better(a, b)` ranks first among those `like`
  // accepts (each given key and fit), marked as used; none when no entry is accepted.
  template <class Like, class Better>
  Found closest(Like&& like, Better&& better) {
    Entry* best = nullptr;
    const Key* bestKey = nullptr;
    for (auto& [key, e] : entries_) {
      if (!e.picture || !like(key, e.fit)) continue;
      if (!best || better(key, e.fit, *bestKey, best->fit)) {
        best = &e;
        bestKey = &key;
      }
    }
    if (!best) return {};
    use(*best);
    return {bestKey, &best->picture, best->fit};
  }

  // Called after each drawn picture.
  void endDraw() {
    ++draws_;
    const std::size_t spare = bytes_ - usedBytes_;
    usedBytes_ = 0;
    if (entries_.size() > kKeep || spare > kSpareBytes) trim();
  }
  void clear() {
    for (auto& [key, e] : entries_) destroyPicture(e.picture);
    entries_.clear();
    bytes_ = usedBytes_ = 0;
  }
  std::size_t bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kKeep = 256;
  static constexpr unsigned long kStaleDraws = 120;
  static constexpr std::size_t kSpareBytes = std::size_t{256} << 10;
  static std::size_t bytesOf(const Picture& p) { return pictureBytes(p); }
  struct Entry {
    Picture picture;
    unsigned long lastUse = 0;
    CanvasFit fit;
  };
  using Map = std::map<Key, Entry>;
  // Of the entries the last picture did not use, the most recently used stay within the
  // spare budget; the rest go.
  void trim() {
    std::vector<typename Map::iterator> unused;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (draws_ - it->second.lastUse > 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.lastUse > b->second.lastUse; });
    std::size_t kept = 0;
    for (auto it : unused) {
      const std::size_t b = bytesOf(it->second.picture);
      if (draws_ - it->second.lastUse <= kStaleDraws && kept + b <= kSpareBytes) {
        kept += b;
        continue;
      }
      drop(it);
    }
  }
  void use(Entry& e) {
    if (e.lastUse != draws_) usedBytes_ += bytesOf(e.picture);
    e.lastUse = draws_;
  }
  void drop(typename Map::iterator it) {
    bytes_ -= bytesOf(it->second.picture);
    destroyPicture(it->second.picture);
    entries_.erase(it);
  }
  Map entries_;
  unsigned long draws_ = 1;
  std::size_t bytes_ = 0;
  std::size_t usedBytes_ = 0;
};

}  // namespace wc::desktop
