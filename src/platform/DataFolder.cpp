#include "DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "FilePrefStore.h"

namespace wc::datafolder {

namespace {

// The game's and the test programs' one voice for folder problems: a program that looks
// for its folders twice (the command line, then the window) says each problem once.
safefile::Complaints& complaints() {
  static safefile::Complaints c;
  return c;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One folder, unless it is there already; errno tells why not.
bool makeOne(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  const int why = errno;
  if (isFolder(path)) return true;
  errno = why == EEXIST ? ENOTDIR : why;
  return false;
}

// One file from an old folder, copied whole through the safe path and then removed. A file
// already at the new place wins: it is the newer one.
void moveOver(const std::string& from, const std::string& to, std::size_t maxBytes) {
  if (::access(to.c_str(), F_OK) == 0 || ::access(from.c_str(), F_OK) != 0) return;
  safefile::ReadResult r = safefile::read(from, maxBytes);
  if (!r.bytes) {
    complaints().say(r.problem);
    return;
  }
  if (std::string problem = safefile::write(to, *r.bytes); !problem.empty()) {
    complaints().say(problem);
    return;
  }
  complaints().say(safefile::remove(from));
}

// What stands in HOME's place, for a message.
std::string homeProblem(const char* home) {
  if (!home) return "HOME is not set";
  if (!*home) return "HOME is empty";
  return std::string("HOME=") + home + " is not an absolute path";
}

// The folder of a kind, made, with each old file of that kind moved in from the old data
// folder's `olds`; `what` names the kind's files in the one line said without a folder.
std::optional<std::string> prepared(Kind kind, const char* what, const char* file, std::size_t maxBytes,
                                    std::initializer_list<const char*> olds) {
  std::string why;
  std::optional<std::string> folder;
  if (const std::optional<std::string> b = base(kind, why)) folder = make(*b, why);
  if (!folder) {
    complaints().say(std::string(what) + " kept for this run only: " + why);
    return std::nullopt;
  }
  if (std::string ignored; const auto old = base(Kind::OldData, ignored)) {
    for (const char* sub : olds) moveOver(*old + "/" + sub + "/" + file, *folder + file, maxBytes);
    // The old folders go once they are empty; anything else left in them (the art, when the
    // game was installed under ~/.local) stays, and so does an old folder that is the new one
    // (XDG_DATA_HOME set to the same place).
    for (const char* sub : olds) {
      const std::string path = *old + "/" + sub;
      if (path + "/" == *folder) continue;
      ::rmdir(path.c_str());
      if (const auto slash = path.rfind('/'); slash > old->size()) ::rmdir(path.substr(0, slash).c_str());
    }
  }
  return folder;
}

}  // namespace

std::optional<std::string> base(Kind kind, std::string& why) {
  const char* variable = kind == Kind::Config  ? "XDG_CONFIG_HOME"
                         : kind == Kind::State ? "XDG_STATE_HOME"
                                               : "XDG_DATA_HOME";
  const char* below = kind == Kind::Config ? "/.config" : kind == Kind::State ? "/.local/state" : "/.local/share";
  // A relative path in an XDG variable is to be ignored, as if it were not set.
  const char* x = std::getenv(variable);
  if (x && x[0] == '/') return std::string(x);
  const char* h = std::getenv("HOME");
  if (h && h[0] == '/') return std::string(h) + below;
  why = homeProblem(h) + ", and " + variable +
        (x && *x ? std::string("=") + x + " is not an absolute path" : " is not set");
  return std::nullopt;
}

std::optional<std::string> make(const std::string& base, std::string& why) {
  // The base itself may not exist yet on a fresh account: each missing folder from the top.
  const std::string folder = base + "/whosecup";
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (makeOne(part)) continue;
    why = "cannot make the folder " + part + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return folder + "/";
}

std::optional<std::string> configFolder() {
  return prepared(Kind::Config, "the preferences are", kPrefsFile, FilePrefStore::kMaxBytes,
                  {"whosecup", "WhoseCup/WhoseCup"});
}

std::optional<std::string> stateFolder() {
  return prepared(Kind::State, "the saved match is", kSaveFile, FileSaveStore::kMaxBytes, {"whosecup"});
}

}  // namespace wc::datafolder
