// The tests draw with the build tree's copy of the art, named the way a user points the game
// at other art; a folder given from outside is kept. They speak English whatever the
// machine's locale, unless a test chooses another language. They play sounds on SDL's dummy audio
// driver unless told otherwise (a list in the test's ENVIRONMENT property would be split, and
// its later properties lost, by the test discovery). The stores keep their files in the build
// tree, never in the real home folder.
#include <cstdlib>

namespace {
const bool kArtNamed = setenv("WHOSECUP_DATA_DIR", WC_TEST_ART_DIR, 0) == 0;
const bool kAudioNamed = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;
const bool kEnglish = setenv("LC_ALL", "C.UTF-8", 1) == 0 && unsetenv("LANGUAGE") == 0;
const bool kDataNamed = setenv("XDG_DATA_HOME", WC_TEST_DATA_HOME "/data", 1) == 0 &&
                        setenv("XDG_CONFIG_HOME", WC_TEST_DATA_HOME "/config", 1) == 0 &&
                        setenv("XDG_STATE_HOME", WC_TEST_DATA_HOME "/state", 1) == 0;
}  // namespace
