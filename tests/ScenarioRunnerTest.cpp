// The scenario runner itself: its verdicts, its messages and its fresh start per file.
#include <gtest/gtest.h>

#include "scenario/ScenarioRunner.h"

namespace wc::scenario {
namespace {

// A scenario goes to runText as a file name and its text, with no file on disk, and comes back as
// a FileResult: passed, and a one-line message. The tests below drive the runner through that call
// alone and compare the message letter by letter, so a change of wording in the runner must be
// made here too. One test runs a scenario that passes from end to end, tables of short texts each
// end in one known failure, and the later tests check what a run keeps or drops, placed boards,
// sounds and drawn positions.
TEST(ScenarioRunner, APassingScenario) {
  // The options come before load, so the match is laid out with them: three cups for each of two
  // players make the six "white(Clone)" objects. The doubled backslash leaves \n in the scenario's
  // own text, where it stands for the line break in the status.
  FileResult r = runText("ok.scn",
                         "# three cups, two players\n"
                         "set cups 1\n"
                         "set layout 1\n"
                         "load \"Game\"   # boots straight into the match\n"
                         "expect scene \"Game\"\n"
                         "expect board 3 7 1\n"
                         "expect layer 2 2 0 1\n"
                         "expect objects \"white(Clone)\" 6\n"
                         "expect hidden \"Button exit\"\n"
                         "expect absent \"No such thing\"\n"
                         "expect text \"Text Status\" \"Player 2's\\nTurn\"\n"
                         "draws 4 5\n"
                         "expect draws 2\n"
                         "wait 1.5\n");
  EXPECT_TRUE(r.passed) << r.message;
  EXPECT_EQ(r.message, "PASS ok.scn");
}

// Gives n empty board rows, each closed by a newline, to splice between rows written out by hand.
// A board block needs eight rows, so two rows above, zeroRows(5) and one below make a full one.
// With n at 0 the result is empty.
std::string zeroRows(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "0 0 0 0 0 0 0 0\n";
  return out;
}

// A scenario text and the one failure it must end with.
struct Case {
  // Line numbers in the message count from the first line of this text, blank lines included.
  std::string text;
  // The whole message, file name included, so it must carry the name that the loop running the
  // case gives to runText.
  std::string message;
};

// N is deduced from the array, so a case added to a table is run without a count to update. The
// checks are EXPECTs: one wrong case is reported with its text and the rest still run.
template <std::size_t N>
void expectFailures(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    FileResult r = runText("f.scn", c.text);
    EXPECT_FALSE(r.passed) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
  }
}

TEST(ScenarioRunner, FailuresNameTheFileLineAndBothValues) {
  const Case cases[] = {
      {"set cups 1\nload \"Game\"\n\nexpect board 3 7 2\n", "FAIL f.scn:4: expected board (3, 7) 2, got 1"},
      {"load \"Game\"\nexpect shown \"Button exit\"\n",
       "FAIL f.scn:2: expected a shown object \"Button exit\", got a hidden one"},
      {"load \"Game\"\nexpect ads banner 2\n", "FAIL f.scn:2: expected banner requests 2, got 1"},
      {"start\nfrobnicate 3\n", "FAIL f.scn:2: expected a statement, got frobnicate 3"},
      {"set cups three\n", "FAIL f.scn:1: expected a whole number, got three"},
      {"clock 2026-01-02 03:04:05.5\n", "FAIL f.scn:1: expected YYYY-MM-DD hh:mm:ss.mmm, got 2026-01-02 03:04:05.5"},
      {"expect text \"a\" \"b\n", "FAIL f.scn:1: expected a closing quote, got the end of the line"},
      {"wait 1\n", "FAIL f.scn:1: expected a running program (start or load first), got none"},
      {"load \"Game\"\npress \"Button exit\"\n", "FAIL f.scn:2: expected a shown button \"Button exit\", got none"},
      {"set cups 1\nload \"Game\"\nexpect board\n9 0 0 1 1 1 0 9\n9 0 0 0 0 0 0 0\n" + zeroRows(5) +
           "9 0 3 3 3 0 0 9\nend\n",
       "FAIL f.scn:5: expected board (0, 6) 9, got 0"},
      {"load \"Game\"\nexpect layer 4\n0 0 0 0 0 0 0 0\n",
       "FAIL f.scn:2: expected row 6 of 8 codes, got the end of the file"},
      {"load \"Game\"\nexpect text \"Text Status\" \"Line\\none \\\"q\\\"\"\n",
       "FAIL f.scn:2: expected text \"Line\\none \\\"q\\\"\", got \"Player 3's\\nTurn\""},
  };
  expectFailures(cases);
}

// A number the statement cannot hold is a failure on its line, never a quiet wrap-around,
// a wait that passes no time or one that runs for ever.
TEST(ScenarioRunner, NumbersOutsideWhatTheirStatementHoldsFail) {
  const std::string whole = "expected a whole number from -2147483648 to 2147483647, got ";
  // Both ends are allowed values, so the cases use numbers just beyond them, such as 86400.5 and
  // -0.5. Infinity, nan and -1e400, which is too large for a double, are refused earlier, as not
  // finite.
  const std::string wait = "expected a time from 0 to 86400 seconds, got ";
  // Cut to 32 bits, 4294967297 would become 1, a usable cups option, and 4294967296 would become 0
  // and match the default options, so both would slip through. 1e39 fits a double but not a float.
  // Positions far off the board read as cells just outside it, 8 and -1, instead of overflowing.
  // In the cellpos cases the second coordinate is right, and only the huge column makes them fail.
  // 9007199254740992 is 2 to the 53rd, up to which a double holds each whole number exactly.
  const Case cases[] = {
      {"set cups 4294967297\nexpect options 1 0\n", "FAIL f.scn:1: " + whole + "4294967297"},
      {"expect options 4294967296 0\n", "FAIL f.scn:1: " + whole + "4294967296"},
      {"draws 1 -2147483649\n", "FAIL f.scn:1: " + whole + "-2147483649"},
      {"set pref track 99999999999999999999\n", "FAIL f.scn:1: " + whole + "99999999999999999999"},
      {"start\nwait inf\n", "FAIL f.scn:2: expected a finite number, got inf"},
      {"start\nwait nan\n", "FAIL f.scn:2: expected a finite number, got nan"},
      {"start\nwait -1e400\n", "FAIL f.scn:2: expected a finite number, got -1e400"},
      {"start\nwait 1e13\n", "FAIL f.scn:2: " + wait + "1e13"},
      {"start\nwait 86400.5\n", "FAIL f.scn:2: " + wait + "86400.5"},
      {"start\nwait -0.5\n", "FAIL f.scn:2: " + wait + "-0.5"},
      {"load \"Menu\"\nexpect rotation \"Logo\" nan\n", "FAIL f.scn:2: expected a finite number, got nan"},
      {"expect cellat 1e39 0 0 0\n", "FAIL f.scn:1: expected a number from -3.40282e+38 to 3.40282e+38, got 1e39"},
      {"expect cellat 1e30 -1e30 0 0\n", "FAIL f.scn:1: expected (0, 0), got (8, -1)"},
      {"expect cellpos 2147483647 7 0 2.025\n", "FAIL f.scn:1: expected 0 2.0250001, got 1.44955149e+09 2.0250001"},
      {"expect cellpos -2147483648 0 0 -2.7\n",
       "FAIL f.scn:1: expected 0 -2.70000005, got -1.44955149e+09 -2.70000005"},
      {"load \"Menu\"\nexpect ads consent \"pas\" true 1e300\n",
       "FAIL f.scn:2: expected a time in milliseconds from 0 to 9007199254740992, got 1e300"},
      {"clock 99999999999-01-01 00:00:00.000\n",
       "FAIL f.scn:1: expected YYYY-MM-DD hh:mm:ss.mmm, got 99999999999-01-01 00:00:00.000"},
      {"clock 2024-03-01 99999999999:00:00.000\n",
       "FAIL f.scn:1: expected YYYY-MM-DD hh:mm:ss.mmm, got 2024-03-01 99999999999:00:00.000"},
  };
  expectFailures(cases);
}

// Restart drops the match, the options and every pending wait, keeps the store and boots
// the splash; the records of adverts carry on.
TEST(ScenarioRunner, RestartStartsAFreshProcessOnTheSameStore) {
  // The checks before the restart matter: board (0, 1) holds 4 under the chosen options, so the 0
  // read afterwards shows that they were dropped. The splash gives way to the menu after 3
  // seconds, met from both sides by 2.999 and then 0.001. Closing the window ends the program, yet
  // its quit can still be checked, and restart works from there.
  FileResult r = runText("restart.scn",
                         "set cups 2\nset layout 3\nset difficulty 2 3\nset pref track 4\n"
                         "load \"Game\"\n"
                         "expect board 0 1 4\n"
                         "wait 0.5\n"
                         "restart\n"
                         "expect scene \"Splash\"\n"
                         "expect options 0 0\n"
                         "expect difficulty 0 0 0 0\n"
                         "expect board 0 1 0\n"
                         "expect pref track 4\n"
                         "expect ads banner 1\n"
                         "wait 2.999\n"
                         "expect scene \"Splash\"\n"
                         "wait 0.001\n"
                         "expect scene \"Menu\"\n"
                         "key esc\nkey back\n"  // the menu takes no Back
                         "expect scene \"Menu\"\n"
                         "expect back caught false\n"
                         "expect scene paused false\n"
                         "close window\n"
                         "expect quit\n"
                         "restart\n"
                         "expect scene \"Splash\"\n");
  EXPECT_TRUE(r.passed) << r.message;

  // A closed window leaves no running program, so the wait after it fails with the same words as a
  // key sent before any start.
  const Case cases[] = {
      {"key esc\n", "FAIL k.scn:1: expected a running program (start or load first), got none"},
      {"start\nkey f11\n",
       "FAIL k.scn:2: expected esc, back, left, right, up, down, enter, space, tab, shift-tab, backspace, c, p or 1 "
       "to 4, got f11"},
      {"start\nclose window\nwait 1\n", "FAIL k.scn:3: expected a running program (start or load first), got none"},
      {"start\nexpect ads interstitial shown 1\n", "FAIL k.scn:2: expected interstitials shown 1, got 0"},
      {"start\nexpect scene paused true\n", "FAIL k.scn:2: expected scene paused true, got false"},
  };
  for (const Case& c : cases) EXPECT_EQ(runText("k.scn", c.text).message, c.message) << c.text;
}

TEST(ScenarioRunner, EveryFileStartsFromProgramStart) {
  // An ASSERT, because the second file proves nothing unless this one really left options, a
  // stored setting and a loaded match behind.
  ASSERT_TRUE(
      runText("a.scn", "set cups 2\nset layout 3\nset pref track 1\nload \"Game\"\nexpect board 0 1 4\n").passed);
  // Unlike restart, a new file also clears the store and the advert records: "track" is absent,
  // and the banner count is 1 for this load alone, though the file before also loaded the match.
  FileResult r = runText("b.scn",
                         "expect pref track absent\n"
                         "load \"Game\"\n"
                         "expect board 0 1 0\n"
                         "expect objects \"white(Clone)\" 0\n"
                         "expect ads banner 1\n");
  EXPECT_TRUE(r.passed) << r.message;
}

}  // namespace
}  // namespace wc::scenario

namespace wc::scenario {
namespace {

// A placed board replaces every cup and disc: discs on 7 (the goal line's seat) and on
// 11 to 14 (code - 10) in the seat's colour, cups at exactly their cells' positions.
TEST(ScenarioRunner, PlaceBoardMakesTheSceneMatch) {
  // Rows run from 7 down to 0, so the 13 stands at (0, 4) and the 7 at (2, 0). With the plain 1 at
  // (3, 4) that makes three cups, of which the 13 and the 7 carry the two discs; the 9s in the
  // corners put nothing on the board. 13 - 10 is seat 3. The cups block marks where a cup stands
  // with 1, whatever its code.
  FileResult r = runText("place.scn",
                         "set cups 2\nset layout 1\n"
                         "set color 1 255 0 0 255\nset color 2 0 255 0 255\nset color 4 0 0 255 255\n"
                         "load \"Game\"\n"
                         "place board\n"
                         "9 0 0 0 0 0 0 9\n"
                         "0 0 0 0 0 0 0 0\n"
                         "0 0 0 0 0 0 0 0\n"
                         "13 0 0 1 0 0 0 0\n"
                         "0 0 0 0 0 0 0 0\n"
                         "0 0 0 0 0 0 0 0\n"
                         "0 0 0 0 0 0 0 0\n"
                         "9 0 7 0 0 0 0 9\n"
                         "end\n"
                         "expect objects \"white(Clone)\" 3\n"
                         "expect count tag \"color\" 2\n"
                         "expect disc 2 0 255 0 0 255\n"  // row 0 is seat 1's goal line
                         "expect disc 0 4 0 255 0 255\n"  // seat 3 in layout 1 shows player 2's colour
                         "expect cups\n"
                         "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
                         "1 0 0 1 0 0 0 0\n"
                         "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n"
                         "0 0 1 0 0 0 0 0\n"
                         "end\n"
                         "touch 4 4\n"  // nothing there: nothing happens
                         "hover 4 4\nunhover 4 4\n"
                         "expect board 0 4 13\n");
  EXPECT_TRUE(r.passed) << r.message;
  FileResult wrong = runText("disc.scn", "load \"Game\"\nexpect disc 3 3 0 0 0 0\n");
  EXPECT_EQ(wrong.message, "FAIL disc.scn:2: expected a disc at (3, 3), got none");
}

}  // namespace
}  // namespace wc::scenario

#include "platform/Engine.h"

namespace wc::scenario {
namespace {

// A scene that knocks once as it starts, then ticks and shakes after a second; its object
// is drawn hopping from (0, 0) through (2, 0) to where it stands, (2, 2). It notes the
// system's reduced-motion setting as it starts.
class Knocker : public ComponentOf<Knocker> {
 public:
  // Static, because the runner creates the object inside runText and the test has no pointer to
  // it. Each start overwrites it, so it tells of the latest Knocker only.
  static inline bool sawReducedMotion = false;
  void start() override {
    sawReducedMotion = engine().system().prefersReducedMotion();
    engine().sound().play("move");
    // The object stands at the path's last point from the outset, and only its drawing travels
    // there. The two must agree, or the drawing would not come to rest where the object is.
    gameObject()->setPosition({2, 2, 0});
    engine().animateAlong(gameObject(), {{0, 0}, {2, 0}, {2, 2}}, PathStyle::Hop);
    startSequence(later());
  }
  // Runs as a coroutine that gives control back at the wait and resumes once a second of program
  // time has passed. Loading a scene anew before then drops it, and neither the tick nor the shake
  // comes.
  Sequence later() {
    co_await wait(1.0);
    engine().sound().play("tick");
    engine().sound().vibrate();
  }
};

// Sounds are counted by name from the start of each file; a name the program has no
// effect for is an error in the file, not a silent zero.
TEST(ScenarioRunner, ExpectSoundCountsPlaysSinceTheFileBegan) {
  // The registration outlives the fresh start of each run, so the cases further down load "Knock"
  // without registering it again.
  engine().registerScene("Knock", [](Scene& s) { s.add("Knocker")->add<Knocker>(); });
  const std::string twice = "load \"Knock\"\nload \"Knock\"\n";
  // Each of the two loads starts a Knocker, so "move" counts 2. Only the second lives to the end
  // of its second, so "tick" counts 1 and not 2. "win" is a known name that was not played, which
  // is a plain 0.
  FileResult r = runText("knock.scn", twice +
                                          "expect sound \"move\" 2\n"
                                          "expect sound \"tick\" 0\n"
                                          "wait 1\n"
                                          "expect sound \"tick\" 1\n"
                                          "expect vibrations 1\n"
                                          "expect sound \"win\" 0\n");
  EXPECT_TRUE(r.passed) << r.message;
  const Case cases[] = {
      {"load \"Knock\"\nexpect sound \"move\" 2\n", "FAIL s.scn:2: expected sound \"move\" 2, got 1"},
      {"expect sound \"move\" 0\nexpect sound \"boom\" 0\n",
       "FAIL s.scn:2: expected a sound name (select, move, tick, challenge, reveal, lost, takeback, win), got "
       "\"boom\""},
      {"expect sound move 0\n", "FAIL s.scn:1: expected a quoted string, got move"},
      {"load \"Knock\"\nexpect vibrations 1\n", "FAIL s.scn:2: expected vibrations 1, got 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(runText("s.scn", c.text).message, c.message) << c.text;
}

// Each landing of a path is met exactly at its segment's end; in between a hop is lifted.
TEST(ScenarioRunner, ExpectDrawnFollowsAnAnimationAndSetReducedMotionReachesTheProgram) {
  engine().registerScene("Knock", [](Scene& s) { s.add("Knocker")->add<Knocker>(); });
  // The setting comes before load because start reads it once. Each segment is 2 long and takes
  // 0.12 seconds. Half way along the second, at 0.18, the straight line is at (2, 1), and the lift
  // of 0.22 times 2 adds 0.44 to give 1.44. After the end the drawing stays at (2, 2).
  FileResult r = runText("drawn.scn",
                         "set reducedmotion true\n"
                         "load \"Knock\"\n"
                         "expect drawn \"Knocker\" 0 0\n"
                         "wait 0.12\n"
                         "expect drawn \"Knocker\" 2 0\n"
                         "wait 0.06\n"
                         "expect drawn \"Knocker\" 2 1.44\n"  // half way, and lifted up the screen by 0.22 of 2
                         "wait 0.06\n"
                         "expect drawn \"Knocker\" 2 2\n"
                         "wait 1\n"
                         "expect drawn \"Knocker\" 2 2\n");
  EXPECT_TRUE(r.passed) << r.message;
  // Must be read before the next run, whose own Knocker overwrites the flag.
  EXPECT_TRUE(Knocker::sawReducedMotion);
  // Right after the load the object already stands at (2, 2) but is drawn at (0, 0), so the
  // statement reads the drawn place and not the position. This file does not set reduced motion,
  // and the flag turning false shows that the setting does not carry over from the file before.
  EXPECT_EQ(runText("d.scn", "load \"Knock\"\nexpect drawn \"Knocker\" 2 2\n").message,
            "FAIL d.scn:2: expected drawn at 2 2, got 0 0");
  EXPECT_FALSE(Knocker::sawReducedMotion);
}

}  // namespace
}  // namespace wc::scenario
