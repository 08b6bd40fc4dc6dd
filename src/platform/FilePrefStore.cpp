#include "FilePrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wc {

namespace {
constexpr const char* kHeader = "whosecup-prefs 1";

bool validKey(const std::string& k) {
  if (k.empty() || k.size() > 64) return false;
  for (char c : k)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}
}  // namespace

FilePrefStore::FilePrefStore(std::string folder) : folder_(std::move(folder)) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  path_ = folder_ + "prefs.txt";
  load();
}

void FilePrefStore::load() {
  values_.clear();
  std::ifstream in(path_);
  if (!in) return;
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return;  // not ours, or damaged: read as empty
  std::map<std::string, int> read;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream ls(line);
    std::string key, num, extra;
    if (!(ls >> key >> num) || (ls >> extra) || !validKey(key)) return;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(num.c_str(), &end, 10);
    if (errno || !end || *end || v < INT_MIN || v > INT_MAX) return;
    read[key] = static_cast<int>(v);
  }
  values_ = std::move(read);
}

std::optional<int> FilePrefStore::get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FilePrefStore::set(const std::string& key, int value) {
  if (!validKey(key)) return;
  values_[key] = value;
  save();
}

bool FilePrefStore::save() const {
  if (folder_.empty()) return false;
  std::string body = std::string(kHeader) + "\n";
  for (auto& [k, v] : values_) body += k + " " + std::to_string(v) + "\n";
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char* p = body.data();
  std::size_t left = body.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace wc
