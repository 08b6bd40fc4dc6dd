// whosecup-scenario FILE...: runs each scenario from program start on the headless
// backend, prints PASS or FAIL per file and a summary; exit status 0 when all pass.
#include <cstdio>

#include "scenario/ScenarioRunner.h"

int main(int argc, char** argv) {
  int passed = 0, failed = 0;
  for (int i = 1; i < argc; ++i) {
    wc::scenario::FileResult r = wc::scenario::runFile(argv[i]);
    std::puts(r.message.c_str());
    (r.passed ? passed : failed) += 1;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
