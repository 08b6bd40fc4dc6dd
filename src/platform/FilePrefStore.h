#pragma once
#include <map>
#include <string>
#include <vector>

#include "SafeFile.h"
#include "Services.h"

namespace wc {

// The file names inside the game's folders.
inline constexpr const char* kPrefsFile = "prefs.txt";
inline constexpr const char* kSaveFile = "match.sav";
inline constexpr const char* kStatisticsFile = "statistics.txt";

// The stored preferences as one small text file ("key value" per line, a value one whole
// number or a few joined by commas) in the user's
// configuration folder, read and written through SafeFile: a crash, a second copy of the
// game or anything put in the file's place leaves either the old values or the new ones.
// Each change reads the file again and changes only its own key, so two copies of the game
// keep each other's settings. A file that cannot be read or parsed reads as empty; a folder
// that cannot be written keeps the values for this run only. Each such problem is said once
// on stderr.
class FilePrefStore : public PrefStore {
 public:
  static constexpr std::size_t kMaxBytes = 4096;  // far above what the game stores
  explicit FilePrefStore(std::string folder);
  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
  // A list is kept on its key's line as numbers joined by commas ("window 540,960,300,40").
  std::vector<int> getList(const std::string& key) override;
  void setList(const std::string& key, const std::vector<int>& values) override;
  const std::string& path() const { return path_; }

 private:
  // A key's value: one number, or a list of two to eight.
  using Value = std::vector<int>;
  void load();
  bool save();
  void change(const std::string& key, Value value);
  std::string path_;
  std::map<std::string, Value> values_;
  std::map<std::string, Value> unsaved_;  // changes of this run that never reached the file
  safefile::Complaints complaints_;
};

// The interrupted match's bytes in a file in the user's state folder, through the same path;
// the statistics likewise, in a file of their own beside it.
class FileSaveStore : public SaveStore {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  explicit FileSaveStore(std::string folder, const char* fileName = kSaveFile);
  std::optional<std::string> load() override;
  bool save(const std::string& bytes) override;
  void clear() override;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  safefile::Complaints complaints_;
};

}  // namespace wc
