#include "SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace wc::safefile {

namespace {

std::string failed(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A rename is only durable once the folder's own entry list is on disk.
bool syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
  ::close(fd);
  return ok;
}

// The name a write gives its temporary file, up to the six characters mkstemp fills in.
std::string temporaryPrefix(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return "." + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
}

}  // namespace

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

ReadResult read(const std::string& path, std::size_t maxBytes) {
  ReadResult r;
  // No link is followed and a FIFO or device in the file's place cannot block the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return r;  // absent; a write will say why if it fails
    r.problem = errno == ELOOP ? path + " is a link: ignored" : failed("cannot read", path);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.problem = failed("cannot read", path);
  } else if (!S_ISREG(st.st_mode)) {
    r.problem = path + " is not a regular file: ignored";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.problem = path + " is larger than " + std::to_string(maxBytes) + " bytes: damaged, ignored";
  } else {
    // Up to one byte past the cap, so a file that grew after the size check is refused too.
    std::string bytes(maxBytes + 1, '\0');
    std::size_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.problem = failed("cannot read", path);
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
      if (got == bytes.size()) {
        r.problem = path + " is larger than " + std::to_string(maxBytes) + " bytes: damaged, ignored";
        break;
      }
    }
    if (r.problem.empty()) {
      bytes.resize(got);
      r.bytes = std::move(bytes);
    }
  }
  ::close(fd);
  return r;
}

std::string write(const std::string& path, const std::string& bytes) {
  const std::string folder = folderOf(path);
  // A name of its own for every write: exclusive, never a link, never another writer's.
  std::string tmp = folder + "/" + temporaryPrefix(path) + "XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return failed("cannot write in", folder);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // Problems name the file, not its temporary: the same failure reads the same each time.
  std::string problem;
  if (!writeAll(fd, bytes))
    problem = failed("cannot write", path);
  else if (::fsync(fd) != 0)
    problem = failed("cannot flush", path);
  if (::close(fd) != 0 && problem.empty()) problem = failed("cannot write", path);
  if (problem.empty() && std::rename(tmp.c_str(), path.c_str()) != 0) problem = failed("cannot replace", path);
  if (!problem.empty()) {
    ::unlink(tmp.c_str());
    return problem;
  }
  if (!syncFolder(folder)) return failed("cannot flush the folder", folder);
  return {};
}

std::string remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failed("cannot remove", path);
  return {};
}

int removeStaleTemporaries(const std::string& path, int ageSeconds) {
  const std::string folder = folderOf(path), prefix = temporaryPrefix(path);
  DIR* d = ::opendir(folder.c_str());
  if (!d) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string full = folder + "/" + name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > ageSeconds &&
        ::unlink(full.c_str()) == 0)
      ++removed;
  }
  ::closedir(d);
  return removed;
}

void Complaints::say(const std::string& problem) {
  if (problem.empty() || !said_.insert(problem).second) return;
  std::fprintf(stderr, "whosecup: %s\n", problem.c_str());
}

}  // namespace wc::safefile
