// The desktop's effects through SDL's audio: the device is open only while a sound plays
// and a second after, and a machine without audio plays silently.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/SoundSynth.h"
#include "platform/desktop/DesktopSound.h"

namespace wc {
namespace {

// SDL reads its audio driver's name when its audio starts, which is at each first sound.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* was = std::getenv("SDL_AUDIODRIVER")) before_ = was;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (before_)
      setenv("SDL_AUDIODRIVER", before_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> before_;
};

std::uint64_t millisOf(const char* name) { return synthesise(soundIndex(name)).size() * 1000 / kSoundRate + 1; }

// SDL's dummy audio driver opens like a real device.
TEST(DesktopSound, TheDeviceIsOpenWhileASoundPlaysAndASecondAfter) {
  AudioDriver dummy("dummy");
  std::uint64_t now = 5000;
  desktop::DesktopSound sound([&] { return now; });
  EXPECT_FALSE(sound.deviceOpen());
  EXPECT_EQ(sound.millisUntilClose(), -1);  // the loop may sleep for ever

  sound.play(soundIndex("win"));
  ASSERT_TRUE(sound.deviceOpen()) << SDL_GetError();
  const int open = static_cast<int>(millisOf("win") + desktop::DesktopSound::kSilenceMillis);
  EXPECT_EQ(sound.millisUntilClose(), open);

  now += 300;
  sound.play(soundIndex("tick"));  // the short tick ends before the win: the win's end counts
  EXPECT_EQ(sound.millisUntilClose(), open - 300);
  now += open - 301;
  sound.poll();
  EXPECT_TRUE(sound.deviceOpen());
  now += 1;
  EXPECT_EQ(sound.millisUntilClose(), 0);
  sound.poll();
  EXPECT_FALSE(sound.deviceOpen());
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));  // no audio thread is left running
  EXPECT_EQ(sound.millisUntilClose(), -1);

  sound.play(soundIndex("select"));
  EXPECT_TRUE(sound.deviceOpen());
  sound.play(-1);
  sound.play(99);
}

TEST(DesktopSound, WithoutAudioEveryPlayIsSilentAndNothingFails) {
  AudioDriver none("no-such-driver");
  testing::internal::CaptureStderr();
  desktop::DesktopSound sound;
  for (int i = 0; i < 3; ++i) sound.play(soundIndex("move"));
  EXPECT_FALSE(sound.deviceOpen());
  EXPECT_EQ(sound.millisUntilClose(), -1);
  sound.poll();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "whosecup: no sound (Audio target 'no-such-driver' not available); the game plays silently\n");
}

// Without a sound card the sound library prints a page of its own as SDL asks it for a
// device; the player sees one line of the game's instead, once.
TEST(DesktopSound, WithoutASoundCardTheLibrarysOwnLinesStayOffStderr) {
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
  AudioDriver alsa("alsa");
  testing::internal::CaptureStderr();
  {
    desktop::DesktopSound sound;
    for (int i = 0; i < 3; ++i) sound.play(soundIndex("move"));
    EXPECT_FALSE(sound.deviceOpen());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("whosecup: no sound (", 0), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace wc
