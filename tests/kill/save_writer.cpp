// Saves matches into a data folder as fast as it can until it is killed: the stand-in for
// the game's own saving in the kill test. Each save is "<length> <letter>\n" and then that
// many copies of the letter, so a reader can tell a whole save from a torn one.
// Usage: whosecup-save-writer FOLDER LETTER SEED
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/FilePrefStore.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: whosecup-save-writer FOLDER LETTER SEED\n");
    return 2;
  }
  wc::FileSaveStore store(argv[1]);
  std::mt19937 gen(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
  std::uniform_int_distribution<std::size_t> size(0, wc::FileSaveStore::kMaxBytes - 32);
  for (;;) {
    const std::size_t n = size(gen);
    std::string bytes = std::to_string(n) + " " + argv[2] + "\n";
    bytes.append(n, argv[2][0]);
    if (!store.save(bytes)) return 1;
  }
}
