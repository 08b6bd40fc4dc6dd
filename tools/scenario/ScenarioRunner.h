#pragma once
#include <functional>
#include <string>
#include <vector>

namespace wc::scenario {

struct FileResult {
  bool passed = false;
  std::string message;  // "PASS file" or "FAIL file:line: expected ..., got ..."
};

// How a file runs: as written, or (for the check of every screen in every language) with the
// system's languages set and the checks left out, each statement followed by a look.
struct RunOptions {
  std::vector<std::string> languages;  // the system's, as `set language` sets them
  bool skipChecks = false;             // `expect` statements are read but not run
  std::function<void()> afterStatement;
  std::function<void()> atEnd;  // after the last statement, while its program still runs
};

// Runs one scenario file from program start on the headless backend.
FileResult runFile(const std::string& path, const RunOptions& options = {});
// Runs scenario text (for tests); `name` is used in messages.
FileResult runText(const std::string& name, const std::string& text, const RunOptions& options = {});

}  // namespace wc::scenario
