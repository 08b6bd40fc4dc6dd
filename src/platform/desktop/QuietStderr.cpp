/*
 * Points the process's stderr descriptor at /dev/null for an object's lifetime and restores it
 * from a duplicate kept in `saved_`. While `saved_` is negative nothing was redirected, and the
 * destructor leaves stderr alone.
 */
#include "QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wc::desktop {

bool libraryLinesWanted() {
  const char* v = std::getenv("WHOSECUP_DEBUG");
  return v && *v && std::strcmp(v, "0") != 0;
}

QuietStderr::QuietStderr() {
  if (libraryLinesWanted()) return;
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  // The duplicate is numbered 3 or higher, so it cannot take the place of a closed standard
  // descriptor.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(nowhere);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace wc::desktop
