#pragma once
#include <map>
#include <string>

#include "Services.h"

namespace wc {

// The stored preferences as one small text file ("key value" per line) in the user's
// data folder. Every write replaces the file atomically (a temporary file, flushed, then
// renamed over it), so a crash leaves either the old value or the new one. A file that
// cannot be read or parsed reads as empty; a folder that cannot be written keeps the
// value for this run only.
class FilePrefStore : public PrefStore {
 public:
  explicit FilePrefStore(std::string folder);
  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
  const std::string& path() const { return path_; }

 private:
  void load();
  bool save() const;
  std::string folder_;
  std::string path_;
  std::map<std::string, int> values_;
};

}  // namespace wc
