#pragma once
// Small files that nothing in their place can trick: a read that follows no link, never
// blocks, takes only a regular file and only up to a size cap; a write that lands whole or
// not at all (a fresh temporary file in the same folder, flushed, renamed over the old one,
// then the folder flushed). Both say why they failed, for the caller to tell the user.
#include <cstddef>
#include <optional>
#include <set>
#include <string>

namespace wc::safefile {

struct ReadResult {
  std::optional<std::string> bytes;  // the whole file; nullopt when absent or refused
  std::string problem;               // why it was refused; empty when simply absent
};
ReadResult read(const std::string& path, std::size_t maxBytes);

// The file's new content, atomically. Empty on success, else what went wrong.
std::string write(const std::string& path, const std::string& bytes);

// Removes the file; a file already absent is no failure. Empty on success.
std::string remove(const std::string& path);

// The folder of a path ("." for a bare name), and the path's last part.
std::string folderOf(const std::string& path);

// Tells each distinct problem once on stderr: the game plays on without the file, and the
// user learns why an answer will not last, without a line for every later write.
class Complaints {
 public:
  void say(const std::string& problem);

 private:
  std::set<std::string> said_;
};

}  // namespace wc::safefile
