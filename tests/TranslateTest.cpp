// The lookup every text passes through: whole texts, texts whose numbers stand out, texts
// line by line, messages made of parts; and what a scene shows when the language changes.
#include <gtest/gtest.h>

#include "lang/Language.h"
#include "lang/Translate.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace wc {
namespace {

class TranslateTest : public ::testing::Test {
 protected:
  void TearDown() override { lang::choose(lang::Language::English); }
};

TEST_F(TranslateTest, TextsAreLookedUpWholeByTheirNumbersOrLineByLine) {
  struct Case {
    lang::Language l;
    const char* english;
    const char* shown;  // nullptr: shown as written
  } cases[] = {
      {lang::Language::English, "Play", nullptr},
      {lang::Language::German, "Play", "Spielen"},
      {lang::Language::French, "Play", "Jouer"},
      {lang::Language::Spanish, "Play", "Jugar"},
      // A number stands for %d, and is put back where the translation has it.
      {lang::Language::German, "Player 2's\nTurn", "Spieler 2\nist dran"},
      {lang::Language::French, "Player 3's\nTurn", "Au tour du\njoueur 3"},
      {lang::Language::Spanish, "How to play 2/3", "Cómo jugar 2/3"},
      {lang::Language::German, "Challenge?\n4", "Einspruch?\n4"},
      // Whole first, then line by line, each line as it is found.
      {lang::Language::German, "Play\nQuit", "Spielen\nBeenden"},
      {lang::Language::German, "Play\nZork", "Spielen\nZork"},
      // Not in the catalog, or nothing to read: as written.
      {lang::Language::German, "Zork", nullptr},
      {lang::Language::German, "12", nullptr},
      {lang::Language::German, "<", nullptr},
      {lang::Language::German, "C", nullptr},  // a key's letter, as on the room code's keys
      {lang::Language::German, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    lang::choose(c.l);
    std::string out;
    EXPECT_EQ(lang::translate(c.english, out), c.shown != nullptr);
    if (c.shown) {
      EXPECT_EQ(out, c.shown);
    }
    EXPECT_EQ(lang::translated(c.english), c.shown ? c.shown : c.english);
  }
}

TEST_F(TranslateTest, MessagesPutTheirPartsWhereTheLanguageWantsThem) {
  lang::choose(lang::Language::English);
  EXPECT_EQ(lang::format("Player %s moved a cup from %s to %s", {"2", "c2", "c3"}),
            "Player 2 moved a cup from c2 to c3");
  lang::choose(lang::Language::German);
  EXPECT_EQ(lang::format("Player %s moved a cup from %s to %s", {"2", "c2", "c3"}),
            "Spieler 2 hat einen Becher von c2 nach c3 gezogen");
  // A pattern not in the catalog keeps its English words; numbered parts go where they stand,
  // %% is a percent sign, and a part that is not given is left out.
  EXPECT_EQ(lang::format("%2$s before %1$s, 100%%, %s%s%s", {"a", "b"}), "b before a, 100%, ab");
  EXPECT_TRUE(lang::translatedIn(lang::Language::Spanish, "Player %d's\nTurn"));
  EXPECT_FALSE(lang::translatedIn(lang::Language::Spanish, "Zork"));
  EXPECT_FALSE(lang::translatedIn(lang::Language::English, "Play"));
}

TEST_F(TranslateTest, EveryTextLookedUpIsNotedInTheFormTheCatalogHolds) {
  lang::choose(lang::Language::English);
  lang::noteTexts(true);
  lang::translated("Player 2's\nTurn");
  lang::translated("Play");
  lang::translated("42");
  lang::format("%s: empty", {"c2"});
  // A text of several lines the catalog does not hold whole is noted line by line, as the
  // other languages look it up.
  lang::translated("Player 1: 4 moves\nLength 0:07");
  lang::translated("Q");
  EXPECT_EQ(lang::takeNoted(), (std::vector<std::string>{"Player %d's\nTurn", "Play", "%s: empty",
                                                         "Player %d: %d moves", "Length %d:%d"}));
  lang::choose(lang::Language::German);
  lang::translated("Play");
  lang::translated("Zork 3");
  EXPECT_EQ(lang::takeNoted(), (std::vector<std::string>{"Zork %d"}));  // in a language, only what it lacks
  lang::noteTexts(false);
}

TEST_F(TranslateTest, LocalesAndTagsNameTheirLanguage) {
  EXPECT_EQ(lang::fromTag("de_DE.UTF-8"), lang::Language::German);
  EXPECT_EQ(lang::fromTag("fr-CA"), lang::Language::French);
  EXPECT_EQ(lang::fromTag("ES"), lang::Language::Spanish);
  EXPECT_EQ(lang::fromTag("en_GB"), lang::Language::English);
  EXPECT_EQ(lang::fromTag("C.UTF-8"), lang::Language::English);
  EXPECT_EQ(lang::fromTag("POSIX"), lang::Language::English);
  EXPECT_FALSE(lang::fromTag("pt_BR").has_value());
  EXPECT_FALSE(lang::fromTag("").has_value());
  EXPECT_FALSE(lang::fromNumber(0).has_value());
  EXPECT_EQ(lang::fromNumber(3), lang::Language::French);
}

// A scene shown again in another language: every text, hidden ones and templates too, and
// what each was written as stays.
TEST_F(TranslateTest, AScreenIsShownAgainInTheLanguageChosen) {
  resetProgramState();
  registerScenes(engine());
  headless::Driver d;
  d.prefs.values["track"] = 1;
  d.boot("Menu");
  d.frame();
  Text* play = engine().find("Button Setting1/Text")->get<Text>();
  EXPECT_EQ(play->text(), "Play");
  lang::choose(lang::Language::Spanish);
  engine().lookUpTextsAgain();
  EXPECT_EQ(play->text(), "Jugar");
  EXPECT_EQ(play->written(), "Play");
  lang::choose(lang::Language::English);
  engine().lookUpTextsAgain();
  EXPECT_EQ(play->text(), "Play");
}

}  // namespace
}  // namespace wc
