#include "FilePrefStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace wc {

namespace {
constexpr const char* kHeader = "whosecup-prefs 1";

// A space or line break in a key would split its saved line wrongly, and parse would then refuse
// the whole file.
bool validKey(const std::string& k) {
  if (k.empty() || k.size() > 64) return false;
  for (char c : k)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// Both "data" and "data/" give "data/prefs.txt"; an empty folder gives a path relative to the
// working directory.
std::string inFolder(std::string folder, const char* name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

constexpr std::size_t kMaxList = 8;

// One whole number that fits an int, and nothing else.
std::optional<int> number(const std::string& num) {
  if (num.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(num.c_str(), &end, 10);
  if (errno || !end || *end || v < INT_MIN || v > INT_MAX || std::isspace(static_cast<unsigned char>(num[0])))
    return std::nullopt;
  return static_cast<int>(v);
}

// A value: one number, or two to eight joined by commas.
std::optional<std::vector<int>> value(const std::string& text) {
  std::vector<int> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    const auto n = number(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (!n || out.size() == kMaxList) return std::nullopt;
    out.push_back(*n);
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
}

// The values of a whole file, or nothing if any line is not ours.
std::optional<std::map<std::string, std::vector<int>>> parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  std::map<std::string, std::vector<int>> read;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream ls(line);
    std::string key, num, extra;
    if (!(ls >> key >> num) || (ls >> extra) || !validKey(key)) return std::nullopt;
    auto v = value(num);
    if (!v) return std::nullopt;
    read[key] = std::move(*v);
  }
  return read;
}

// Two copies of the game changing a key each at the same moment: each reads, changes and
// writes the file while holding the folder's lock, so neither write is built on a file the
// other is about to replace. A lock held for longer than a person would notice (a stuck or
// hostile process) is waited for no longer: the write goes ahead, as safe as ever alone.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    for (int i = 0; fd_ >= 0 && i < 50; ++i) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};
}  // namespace

FilePrefStore::FilePrefStore(std::string folder) : path_(inFolder(std::move(folder), kPrefsFile)) {
  safefile::removeStaleTemporaries(path_);
  load();
}

void FilePrefStore::load() {
  values_.clear();
  safefile::ReadResult r = safefile::read(path_, kMaxBytes);
  complaints_.say(r.problem);
  if (!r.bytes) return;
  if (auto read = parse(*r.bytes)) {
    values_ = std::move(*read);
  } else {
    complaints_.say(path_ + " is damaged: read as empty");
  }
}

std::optional<int> FilePrefStore::get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.size() != 1) return std::nullopt;
  return it->second.front();
}

std::vector<int> FilePrefStore::getList(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.size() < 2) return {};
  return it->second;
}

void FilePrefStore::set(const std::string& key, int value) { change(key, {value}); }

void FilePrefStore::setList(const std::string& key, const std::vector<int>& values) {
  if (values.size() >= 2 && values.size() <= kMaxList) change(key, values);
}

void FilePrefStore::change(const std::string& key, Value value) {
  if (!validKey(key)) return;
  // Another copy of the game may have changed other keys since this one read the file:
  // the file as it is now, with only this key changed (and any change of this run that
  // never reached the file).
  const FolderLock lock(safefile::folderOf(path_));
  load();
  unsaved_[key] = std::move(value);
  for (const auto& [k, v] : unsaved_) values_[k] = v;
  if (save()) unsaved_.clear();
}

bool FilePrefStore::save() {
  std::string body = std::string(kHeader) + "\n";
  for (auto& [k, v] : values_) {
    body += k + " ";
    for (std::size_t i = 0; i < v.size(); ++i) body += (i ? "," : "") + std::to_string(v[i]);
    body += "\n";
  }
  std::string problem = safefile::write(path_, body);
  if (!problem.empty()) complaints_.say(problem + " (kept for this run only)");
  return problem.empty();
}

FileSaveStore::FileSaveStore(std::string folder, const char* fileName) : path_(inFolder(std::move(folder), fileName)) {
  safefile::removeStaleTemporaries(path_);
}

std::optional<std::string> FileSaveStore::load() {
  safefile::ReadResult r = safefile::read(path_, kMaxBytes);
  complaints_.say(r.problem);
  return std::move(r.bytes);
}

bool FileSaveStore::save(const std::string& bytes) {
  // load reads with the same cap, so a larger file could never be read back; the previous save
  // stays untouched.
  if (bytes.size() > kMaxBytes) {
    complaints_.say("a saved match of " + std::to_string(bytes.size()) + " bytes is larger than " +
                    std::to_string(kMaxBytes) + ": not saved");
    return false;
  }
  std::string problem = safefile::write(path_, bytes);
  complaints_.say(problem);
  return problem.empty();
}

void FileSaveStore::clear() { complaints_.say(safefile::remove(path_)); }

}  // namespace wc
