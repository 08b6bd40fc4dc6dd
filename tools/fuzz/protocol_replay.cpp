// The protocol fuzzer's entry without libFuzzer, for the test build: every file named on the
// command line, then (with --seconds S) random mutations of them for S seconds.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Each file's bytes go through the entry once unchanged, then randomly picked copies with one to
// eight small edits follow until the time is up. A failed check aborts the process, so the closing
// line prints only when none failed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::vector<std::string> inputs;
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    // As the last argument, with no value after it, this is taken for a file name.
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
      continue;
    }
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "whosecup-protocol-replay: cannot read %s\n", argv[i]);
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    inputs.push_back(text.str());
  }
  // Keeps the modulo by inputs.size() below from dividing by zero.
  if (inputs.empty()) inputs.emplace_back("{}");
  for (const std::string& s : inputs) LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  // The fixed seed repeats the same mutations for the same files; only their number varies.
  std::mt19937_64 rng(1);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  // \xc3 opens a two-byte UTF-8 sequence and \xff is never valid UTF-8.
  const std::string alphabet = "{}[]\",:0123456789-.eE truefalsnul\\\n\xc3\xff";
  while (std::chrono::steady_clock::now() < until) {
    std::string s = inputs[rng() % inputs.size()];
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = s.empty() ? 0 : rng() % s.size();
      switch (rng() % 4) {
        case 0:
          // An earlier edit may have emptied s; erase stops at the end, so 4 bytes from the last
          // index remove one.
          if (!s.empty()) s.erase(at, 1 + rng() % 4);
          break;
        case 1: s.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        case 2:
          if (!s.empty()) s[at] = alphabet[rng() % alphabet.size()];
          break;
        default: s.insert(at, inputs[rng() % inputs.size()].substr(0, 40)); break;
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    ++runs;
  }
  std::printf("whosecup-protocol-replay: %zu inputs, %ld mutations, no fault\n", inputs.size(), runs);
  return 0;
}
