// Sound and vibration as the game sees them: effects by name behind one switch, recorded by
// the headless backend, and the program's own synthesised effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SoundSynth.h"
#include "platform/headless/Headless.h"

namespace wc {
namespace {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine().shutdown();
    engine().registerScene("SoundTest", [](Scene& s) { s.add("Nothing"); });
    driver.boot("SoundTest");
  }
  headless::Driver driver;
};

TEST_F(SoundTest, EveryEffectIsRecordedByNameAndCounted) {
  for (std::string_view name : kSoundNames) engine().sound().play(name);
  engine().sound().play("move");
  engine().sound().play("boom");  // not an effect of the program: nothing
  EXPECT_EQ(driver.sound.played, (std::vector<std::string>{"select", "move", "tick", "challenge", "reveal", "lost",
                                                           "takeback", "win", "move"}));
  EXPECT_EQ(driver.sound.count("move"), 2);
  EXPECT_EQ(driver.sound.count("win"), 1);
  EXPECT_EQ(driver.sound.count("boom"), 0);
}

// One switch for sound and vibration; a fresh program starts with it on.
TEST_F(SoundTest, TheSwitchSilencesSoundAndVibrationAlike) {
  engine().sound().vibrate();
  engine().sound().setEnabled(false);
  engine().sound().play("select");
  engine().sound().vibrate();
  EXPECT_TRUE(driver.sound.played.empty());
  EXPECT_EQ(driver.vibrator.pulses, (std::vector<int>{Feedback::kPulseMillis}));

  engine().sound().setEnabled(true);
  engine().sound().play("select");
  EXPECT_EQ(driver.sound.count("select"), 1);

  engine().sound().setEnabled(false);
  headless::Driver fresh;
  fresh.boot("SoundTest");
  EXPECT_TRUE(engine().sound().enabled());
}

// A backend without sound or vibration is silent, and nothing fails.
TEST_F(SoundTest, NoOutputIsSilence) {
  Services none = engine().services();
  none.sound = nullptr;
  none.vibrator = nullptr;
  engine().setServices(none);
  engine().sound().play("win");
  engine().sound().vibrate();
  EXPECT_TRUE(driver.sound.played.empty());
  EXPECT_TRUE(driver.vibrator.pulses.empty());
}

// Each effect is short, clearly heard but not loud, and starts and ends at silence (no
// click); the same every run.
TEST(SoundSynth, EveryEffectIsShortQuietEnoughAndFadesAtBothEnds) {
  for (std::size_t i = 0; i < kSoundNames.size(); ++i) {
    SCOPED_TRACE(std::string(kSoundNames[i]));
    const std::vector<std::int16_t> s = synthesise(static_cast<int>(i));
    const double seconds = static_cast<double>(s.size()) / kSoundRate;
    EXPECT_GE(seconds, 0.02);
    EXPECT_LE(seconds, 0.6);
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int{v}));
    EXPECT_GT(peak, 32767 / 8);
    EXPECT_LE(peak, 32767 / 2);
    EXPECT_LE(std::abs(int{s.front()}), 32767 / 100);
    EXPECT_LE(std::abs(int{s.back()}), 32767 / 100);
    EXPECT_EQ(s, synthesise(static_cast<int>(i)));
  }
  EXPECT_TRUE(synthesise(-1).empty());
  EXPECT_TRUE(synthesise(static_cast<int>(kSoundNames.size())).empty());
}

}  // namespace
}  // namespace wc
