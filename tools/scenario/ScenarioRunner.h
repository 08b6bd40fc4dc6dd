#pragma once
#include <string>
#include <vector>

namespace wc::scenario {

struct FileResult {
  bool passed = false;
  std::string message;  // "PASS file" or "FAIL file:line: expected ..., got ..."
};

// Runs one scenario file from program start on the headless backend.
FileResult runFile(const std::string& path);
// Runs scenario text (for tests); `name` is used in messages.
FileResult runText(const std::string& name, const std::string& text);

}  // namespace wc::scenario
