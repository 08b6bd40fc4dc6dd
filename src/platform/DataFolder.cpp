#include "DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "FilePrefStore.h"

namespace wc::datafolder {

namespace {

bool makeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
  }
  return false;
}

// One file from the old folder, copied whole through the safe path and then removed. A
// file already at the new place wins: it is the newer one.
void moveOver(const std::string& from, const std::string& to, std::size_t maxBytes, safefile::Complaints& complaints) {
  if (::access(to.c_str(), F_OK) == 0) return;
  safefile::ReadResult r = safefile::read(from, maxBytes);
  if (!r.bytes) {
    complaints.say(r.problem);
    return;
  }
  if (std::string problem = safefile::write(to, *r.bytes); !problem.empty()) {
    complaints.say(problem);
    return;
  }
  complaints.say(safefile::remove(from));
}

}  // namespace

std::optional<std::string> base() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x);
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') return std::string(h) + "/.local/share";
  return std::nullopt;
}

std::optional<std::string> prepare(const std::string& base, safefile::Complaints& complaints) {
  // The base itself may not exist yet on a fresh account.
  for (std::size_t at = 1; at <= base.size(); ++at)
    if (at == base.size() || base[at] == '/') ::mkdir(base.substr(0, at).c_str(), 0700);
  const std::string folder = base + "/whosecup";
  if (!makeFolder(folder)) {
    complaints.say("cannot make the data folder " + folder + ": " + std::strerror(errno));
    return std::nullopt;
  }
  const std::string oldOuter = base + "/WhoseCup", oldFolder = oldOuter + "/WhoseCup";
  moveOver(oldFolder + "/" + kPrefsFile, folder + "/" + kPrefsFile, FilePrefStore::kMaxBytes, complaints);
  // The old folders go once they are empty; anything else left in them stays.
  ::rmdir(oldFolder.c_str());
  ::rmdir(oldOuter.c_str());
  return folder + "/";
}

}  // namespace wc::datafolder
