// The tests draw with the build tree's copy of the art, named the way a user points the game
// at other art; a folder given from outside is kept.
#include <cstdlib>

namespace {
const bool kArtNamed = setenv("WHOSECUP_DATA_DIR", WC_TEST_ART_DIR, 0) == 0;
}  // namespace
