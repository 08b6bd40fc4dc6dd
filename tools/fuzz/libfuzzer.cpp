// The libFuzzer entry over the random-match driver: the fuzzer's bytes are the input
// (settings header, then three bytes per action). A broken invariant or a hang aborts
// with the decoded input and the hex to replay with `whosecup-fuzz --replay`.
#include <cstdio>
#include <cstdlib>

#include "support/RandomMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wc::fuzz;
  // Long inputs only slow the search down; a match needs a few hundred actions at most.
  if (size > kHeaderBytes + 3 * 800) size = kHeaderBytes + 3 * 800;
  Input in = decode(data, size);
  RunOptions options;
  options.frameBudget = 400000;
  Outcome o = run(in, options);
  if (o.failed) {
    std::fprintf(stderr, "whosecup: broke during action %zu\n%s%s-- replay: whosecup-fuzz --replay %s\n", o.failedAt,
                 describe(in).c_str(), o.fault.c_str(), toHex(encode(in)).c_str());
    std::abort();
  }
  return 0;
}
