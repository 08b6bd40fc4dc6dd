// whosecup-scenario FILE...: runs each scenario from program start on the headless
// backend, prints PASS or FAIL per file and a summary; exit status 0 when all pass, 1 when
// any fails (a file that is not a scenario, or holds no statement, fails), 2 for a bad
// command line.
#include <cstdio>
#include <cstring>

#include "BuildInfo.h"
#include "scenario/ScenarioRunner.h"

namespace {
constexpr const char* kUsage =
    "usage: whosecup-scenario FILE...\n"
    "       whosecup-scenario --help | --version\n"
    "  runs each scenario file from program start and prints PASS or FAIL for each;\n"
    "  exit status 0 when every file passed, 1 when one failed, 2 for a bad command line\n";
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("whosecup-scenario %s\n", wc::build::kVersion);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "whosecup-scenario: no scenario file given\n%s", kUsage);
    return 2;
  }
  int passed = 0, failed = 0;
  for (int i = 1; i < argc; ++i) {
    wc::scenario::FileResult r = wc::scenario::runFile(argv[i]);
    std::puts(r.message.c_str());
    (r.passed ? passed : failed) += 1;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
