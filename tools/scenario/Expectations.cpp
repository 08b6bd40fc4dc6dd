// Scenario checks: "expect …" statements that compare the running program with what
// the file says and fail it with "expected …, got …".
#include <cmath>
#include <cstdio>

#include "core/BoardRules.h"
#include "core/MatchStatistics.h"
#include "core/SelectableCup.h"
#include "core/TurnMachine.h"
#include "scenario/ScenarioContext.h"

namespace wc::scenario {

namespace {

// Uses the same spellings Args::boolean() reads, so a value in a failure message can be copied
// back into a scenario.
std::string boolText(bool b) { return b ? "true" : "false"; }

// Reads the wanted value itself, so a caller must already have taken any words of its own from
// `a`. The rest of the line is checked before the comparison, so trailing words fail the statement
// even when the value matches. `expect turn 2` with seat 3 to move fails with "expected turn 2,
// got 3".
void expectInt(Args& a, const std::string& what, int actual) {
  int want = a.integer();
  a.end();
  if (want != actual) a.fail(what + " " + std::to_string(want), std::to_string(actual));
}

// Works in the same order as expectInt: a word other than true or false fails as malformed before
// the program's value plays any part.
void expectBool(Args& a, const std::string& what, bool actual) {
  bool want = a.boolean();
  a.end();
  if (want != actual) a.fail(what + " " + boolText(want), boolText(actual));
}

// Integers listed on the line against a static array.
void expectInts(Args& a, const std::string& what, const int* actual, int n) {
  // Both lists are built to the end even after a mismatch, so the message shows them whole:
  // wanting 1 2 3 4 against 1 0 3 4 gives "1 2 3 4" and "1 0 3 4", not just the second number.
  std::string want, got;
  bool same = true;
  for (int i = 0; i < n; ++i) {
    int v = a.integer();
    want += (i ? " " : "") + std::to_string(v);
    got += (i ? " " : "") + std::to_string(actual[i]);
    same = same && v == actual[i];
  }
  // Exactly `n` numbers must stand on the line: too few fail inside integer(), too many fail here.
  a.end();
  if (!same) a.fail(what + " " + want, got);
}

// Never returns null, because fail() throws; callers use the result without testing it. The second
// lookup through allByName only serves the message, telling an object that exists but is hidden
// from one that is not there at all.
GameObject* shownObject(Args& a, const std::string& name) {
  GameObject* o = engine().find(name);
  if (!o) a.fail("a shown object " + quote(name), allByName(name).empty() ? "none" : "a hidden one");
  return o;
}

// Takes four numbers in the order red, green, blue, alpha; alpha has no default and must be
// written.
Color32 colorArgs(Args& a) {
  Color32 c;
  int v[4];
  for (int& x : v) {
    x = a.integer();
    // Tested before the casts below, since a cast to 8 bits would wrap: 256 would turn into 0 and
    // could match a channel by accident.
    if (x < 0 || x > 255) a.fail("a colour channel 0 to 255", std::to_string(x));
  }
  c.r = static_cast<std::uint8_t>(v[0]);
  c.g = static_cast<std::uint8_t>(v[1]);
  c.b = static_cast<std::uint8_t>(v[2]);
  c.a = static_cast<std::uint8_t>(v[3]);
  return c;
}

std::string cellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// `… X Y CODE` for one cell, or nothing after the leading words and a grid below.
void expectGrid(Context& ctx, Args& a, const std::string& what, const int (&actual)[8][8]) {
  if (a.more()) {
    int x = a.integer();
    int y = a.integer();
    // Must come before `actual` is indexed, because x and y are used as array subscripts without a
    // further test.
    if (!rules::onBoard(x, y)) a.fail("a cell 0 to 7", std::to_string(x) + " " + std::to_string(y));
    int want = a.integer();
    a.end();
    if (actual[x][y] != want)
      a.fail(what + " " + cellText(x, y) + " " + std::to_string(want), std::to_string(actual[x][y]));
    return;
  }
  int grid[8][8];
  int rows[8];
  // Moves the context's line cursor over the eight rows and `end`, so the runner carries on after
  // the grid and does not take its rows for statements.
  ctx.readGrid(grid, rows, a.lineNumber());
  // Goes from row 7 down, the order the rows are written in, so the first mismatch reported is the
  // one nearest the top of the grid. Failure is thrown directly here because a.fail() would name
  // the statement's line instead of the row's.
  for (int y = 7; y >= 0; --y)
    for (int x = 0; x < 8; ++x)
      if (grid[x][y] != actual[x][y])
        throw Failure{rows[y], "expected " + what + " " + cellText(x, y) + " " + std::to_string(grid[x][y]) + ", got " +
                                   std::to_string(actual[x][y])};
}

// `expect stat LAYOUT CUPS FIELD N`: the statistics the store holds (none: all 0).
void expectStat(Context& ctx, Args& a) {
  // The numbers are cast straight to enum values for rowOf, whose result is dereferenced untested,
  // so both ranges are enforced while reading.
  const int layout = a.integer(1, statistics::kLayouts);
  const int cups = a.integer(1, statistics::kCupCounts);
  const std::string name = a.word();
  const int want = a.integer(0);
  a.end();
  statistics::Statistics s;
  if (const auto& bytes = ctx.driver().statistics.bytes) {
    std::string why;
    // Stored bytes that cannot be read fail the check with the reader's reason; they do not count
    // as zeros, which would let a check for 0 pass on damaged data.
    const auto read = statistics::read(*bytes, why);
    if (!read) a.fail("readable statistics", why);
    s = *read;
  }
  // The result is null for a field name the statistics don't have, so it is tested before the
  // value is compared.
  const int* got =
      statistics::field(*statistics::rowOf(s, static_cast<MatchLayout>(layout), static_cast<CupCount>(cups)), name);
  if (!got) a.fail("a field (finished, people, easy, normal, hard, expert, nowinner)", name);
  if (*got != want) a.fail(name + " " + std::to_string(want), std::to_string(*got));
}

// Looks for a Text on the object itself first, and only without one on its child named "Text", so
// a scenario can name the parent and still check its caption. The whole line is read before the
// object is looked up, so a malformed statement is reported as such whatever is on screen.
void expectText(Context&, Args& a) {
  std::string name = a.str();
  std::string want = a.str();
  a.end();
  GameObject* o = shownObject(a, name);
  Text* t = o->get<Text>();
  if (!t)
    if (GameObject* c = o->child("Text")) t = c->get<Text>();
  if (!t) a.fail("a text on " + quote(name), "none");
  if (t->text() != want) a.fail("text " + quote(want), quote(t->text()));
}

void expectColor(Context&, Args& a) {
  std::string name = a.str();
  Color32 want = colorArgs(a);
  a.end();
  GameObject* o = shownObject(a, name);
  Color32 got;
  // False means the object has no Image, SpriteRenderer or Text to take a colour from; `got` is
  // then unset and must not be compared.
  if (!shownColor(*o, got)) a.fail("a colour on " + quote(name), "none");
  if (!(got == want)) a.fail("colour " + colorText(want), colorText(got));
}

// Each object found under the tag has to show the wanted colour; the first that differs, or has no
// colour, is named in the failure.
void expectTagColor(Context&, Args& a) {
  std::string tag = a.str();
  Color32 want = colorArgs(a);
  a.end();
  auto objs = engine().findWithTag(tag.c_str());
  // Without this test a tag that finds nothing would pass, as the loop below would have nothing to
  // compare.
  if (objs.empty()) a.fail("shown objects tagged " + quote(tag), "none");
  for (GameObject* o : objs) {
    Color32 got;
    if (!shownColor(*o, got)) a.fail("a colour on " + quote(o->name()) + " tagged " + quote(tag), "none");
    if (!(got == want))
      a.fail(quote(o->name()) + " tagged " + quote(tag) + " colour " + colorText(want), colorText(got));
  }
}

// Finds a disc by place, not by name: it is an object tagged "color" standing at the cell's
// position.
void expectDisc(Context&, Args& a) {
  int x = a.integer();
  int y = a.integer();
  if (!rules::onBoard(x, y)) a.fail("a cell 0 to 7", std::to_string(x) + " " + std::to_string(y));
  Color32 want = colorArgs(a);
  a.end();
  Vec3 at = rules::cellToPosition({x, y}, 0);
  for (GameObject* o : engine().findWithTag("color")) {
    Vec3 p = o->position();
    // Compares x and y exactly and ignores z, so a disc at any other point, even slightly off the
    // cell's position, is passed over and the cell may be reported as having none.
    if (p.x != at.x || p.y != at.y) continue;
    Color32 got;
    if (!shownColor(*o, got)) a.fail("a coloured disc at " + cellText(x, y), "a disc without colour");
    if (!(got == want)) a.fail("disc " + cellText(x, y) + " colour " + colorText(want), colorText(got));
    // The first object at the position decides the result; others at the same spot are not looked
    // at.
    return;
  }
  a.fail("a disc at " + cellText(x, y), "none");
}

void expectRotation(Context&, Args& a) {
  std::string name = a.str();
  double want = a.number();
  a.end();
  GameObject* o = shownObject(a, name);
  // Angles match within 0.001 and are not wrapped: 90.0005 passes for 90, but a wanted 360 does
  // not match a rotation of 0.
  if (std::fabs(o->rotation() - want) > 1e-3) {
    char w[32], g[32];
    std::snprintf(w, sizeof w, "%g", want);
    std::snprintf(g, sizeof g, "%g", static_cast<double>(o->rotation()));
    a.fail(std::string("rotation ") + w, g);
  }
}

// The picture an object shows: its Image's SVG, else its SpriteRenderer's; "" for none or
// one switched off.
void expectSprite(Context&, Args& a) {
  std::string name = a.str();
  std::string want = a.str();
  a.end();
  GameObject* o = shownObject(a, name);
  std::string got;
  // An Image settles the answer even when it is switched off: the result is then "", and a
  // SpriteRenderer on the same object is not consulted.
  if (auto* img = o->get<Image>())
    got = img->enabled() ? img->sprite() : "";
  else if (auto* r = o->get<SpriteRenderer>())
    got = r->enabled() ? r->sprite() : "";
  if (got != want) a.fail("sprite \"" + want + "\"", "\"" + got + "\"");
}

// Where an object is drawn now: its position moved by its animation (cells at the ends
// of a path's segments, lifted in between by a hop).
void expectDrawn(Context&, Args& a) {
  std::string name = a.str();
  // The two reads are separate declarators, which run left to right. Written as two arguments of
  // one call their order would be unspecified, and x and y could be swapped.
  const double x = a.number(), y = a.number();
  a.end();
  GameObject* o = shownObject(a, name);
  const Vec2 at = engine().drawShift(*o).apply({o->position().x, o->position().y});
  // Allows 0.001 on each axis, so an object drawn at 2.0004 still matches 2.
  if (std::fabs(at.x - x) > 1e-3 || std::fabs(at.y - y) > 1e-3) {
    char w[64], g[64];
    std::snprintf(w, sizeof w, "drawn at %g %g", x, y);
    std::snprintf(g, sizeof g, "%g %g", static_cast<double>(at.x), static_cast<double>(at.y));
    a.fail(w, g);
  }
}

void expectPref(Context& ctx, Args& a) {
  std::string key = a.word();
  // The optional keeps a stored 0 apart from a key that was never set: `expect pref KEY 0` on a
  // missing key fails with "got absent".
  std::optional<int> got = ctx.driver().prefs.get(key);
  std::string gotText = got ? std::to_string(*got) : "absent";
  // Looked at before integer(), which would fail on the word. Only a bare `absent` counts, and
  // peekWord does not consume it, hence the word() call that follows.
  if (a.peekWord("absent")) {
    a.word();
    a.end();
    if (got) a.fail("pref " + key + " absent", gotText);
    return;
  }
  int want = a.integer();
  a.end();
  if (!got || *got != want) a.fail("pref " + key + " " + std::to_string(want), gotText);
}

// Checks only the latest consent handed over; earlier ones are not compared. The time is optional:
// when left out it is neither compared nor shown in the message.
void expectConsent(Context& ctx, Args& a) {
  std::string kind = a.str();
  bool granted = a.boolean();
  bool withMillis = a.more();
  // Whole milliseconds that a double holds exactly, as the SDK is handed them.
  constexpr double kMaxMillis = 9007199254740992.0;
  // Goes through number() because integer() returns an int, which runs out at 2147483647
  // milliseconds, under 25 days.
  long long millis =
      withMillis ? static_cast<long long>(a.number(0, kMaxMillis, "a time in milliseconds from 0 to 9007199254740992"))
                 : 0;
  a.end();
  auto& all = ctx.driver().ads.consents;
  std::string want = quote(kind) + " " + boolText(granted) + (withMillis ? " " + std::to_string(millis) : "");
  // Must precede back(), which is undefined on an empty list.
  if (all.empty()) a.fail("consent " + want, "none");
  const auto& c = all.back();
  std::string got = quote(c.kind) + " " + boolText(c.granted) + (withMillis ? " " + std::to_string(c.millis) : "");
  if (c.kind != kind || c.granted != granted || (withMillis && c.millis != millis)) a.fail("consent " + want, got);
}

// How often an effect has played since the scenario began; the name must be one the
// program has.
void expectSound(Context& ctx, Args& a) {
  std::string name = a.str();
  // A misspelt name is refused here; otherwise a check for 0 plays could pass merely because no
  // effect bears that name. The message lists the names that are accepted.
  if (soundIndex(name) < 0) {
    std::string known;
    for (std::string_view n : kSoundNames) known += (known.empty() ? "" : ", ") + std::string(n);
    a.fail("a sound name (" + known + ")", quote(name));
  }
  expectInt(a, "sound " + quote(name), ctx.driver().sound.count(name));
}

// How many cups (tag "unclicked" or "clicked", with SelectableCup) stand at exactly each
// cell's position, against a grid of counts.
void expectCups(Context& ctx, Args& a) {
  // Allows no words after `expect cups`, so expectGrid below finds none left and takes its grid
  // form. The runner counts on this when it skips checks, as it always drops nine lines after this
  // statement.
  a.end();
  int counts[8][8] = {};
  // Visits hidden objects as well as shown ones, so a hidden cup is counted too.
  forEachLive([&](GameObject& o) {
    if ((o.tag() != "unclicked" && o.tag() != "clicked") || !o.get<SelectableCup>()) return;
    Cell c = rules::positionToCell(o.position());
    if (!rules::onBoard(c.x, c.y)) return;
    Vec3 at = rules::cellToPosition(c, 0);
    // The cell is turned back into a position and compared exactly, so a cup on its way between
    // cells is counted nowhere. Cups sharing a cell add up: three on one cell give 3.
    if (o.position().x == at.x && o.position().y == at.y) ++counts[c.x][c.y];
  });
  expectGrid(ctx, a, "cups at", counts);
}

}  // namespace

// The table is built on the first call and not changed afterwards, so pointers the runner takes to
// its rows stay valid. Row order does not matter where one statement begins like another, as
// `expect scene` and `expect scene paused` do, because the row with more matching words wins. Each
// row has to start with "expect", which is how the runner recognises a check it may skip.
const std::vector<Statement>& expectStatements() {
  static const std::vector<Statement> table = {
      {"expect text", expectText},
      {"expect shown",
       [](Context&, Args& a) {
         std::string name = a.str();
         a.end();
         // The lookup is the whole check: it fails by itself when the object is hidden or missing.
         shownObject(a, name);
       }},
      {"expect hidden",
       [](Context&, Args& a) {
         std::string name = a.str();
         a.end();
         if (engine().find(name)) a.fail(quote(name) + " hidden", "a shown one");
         // Hidden means present but not shown, so an object that does not exist fails here;
         // `expect absent` is the statement for that.
         if (allByName(name).empty()) a.fail(quote(name) + " hidden", "none");
       }},
      {"expect absent",
       [](Context&, Args& a) {
         std::string name = a.str();
         a.end();
         // Passes only when neither a shown nor a hidden object has the name. Objects already
         // being removed don't count, since allByName leaves them out.
         if (!allByName(name).empty())
           a.fail(quote(name) + " absent", engine().find(name) ? "a shown one" : "a hidden one");
       }},
      {"expect scene",
       [](Context&, Args& a) {
         std::string want = a.str();
         a.end();
         std::string got = engine().sceneName();
         if (got != want) a.fail("scene " + quote(want), got.empty() ? "none" : quote(got));
       }},
      {"expect turn", [](Context&, Args& a) { expectInt(a, "turn", currentMatch().seatToMove); }},
      // The board's position rules: `expect cellat X Y C R` maps a scene position (read as a
      // single-precision float) to its cell; `expect cellpos C R X Y` the other way, exactly.
      {"expect cellat",
       [](Context&, Args& a) {
         const float x = static_cast<float>(a.number()), y = static_cast<float>(a.number());
         const int c = a.integer(), r = a.integer();
         a.end();
         const Cell got = rules::positionToCell({x, y, 0});
         if (got.x != c || got.y != r) a.fail(cellText(c, r), cellText(got.x, got.y));
       }},
      {"expect cellpos",
       [](Context&, Args& a) {
         const int c = a.integer(), r = a.integer();
         const float x = static_cast<float>(a.number()), y = static_cast<float>(a.number());
         a.end();
         const Vec3 got = rules::cellToPosition({c, r}, 0);
         if (got.x != x || got.y != y) {
           char want[64], have[64];
           // Nine significant digits tell any two different floats apart, so an exact mismatch
           // never prints as two equal numbers.
           std::snprintf(want, sizeof want, "%.9g %.9g", x, y);
           std::snprintf(have, sizeof have, "%.9g %.9g", got.x, got.y);
           a.fail(want, have);
         }
       }},
      {"expect won", [](Context&, Args& a) { expectBool(a, "won", currentMatch().won); }},
      {"expect pause", [](Context&, Args& a) { expectBool(a, "pause", turn::boardLocked(currentMatch())); }},
      {"expect skip", [](Context&, Args& a) { expectBool(a, "skip", currentMatch().skipCountdown); }},
      {"expect call", [](Context&, Args& a) { expectBool(a, "call", currentMatch().computerChallenges); }},
      {"expect lostturn",
       [](Context&, Args& a) {
         int s = a.integer();
         // The seat indexes the array directly, without subtracting one, so it must be in range
         // before expectInt's argument is evaluated. The option rows below skip element 0 in the
         // same way by passing `array + 1`.
         if (s < 1 || s > 4) a.fail("a seat 1 to 4", std::to_string(s));
         expectInt(a, "lostturn " + std::to_string(s), currentMatch().turnsToSitOut[s]);
       }},
      {"expect options",
       [](Context&, Args& a) {
         // Fixes the order on the line: cups first, then layout, each as its enum's number.
         const int both[2] = {static_cast<int>(matchOptions().cups), static_cast<int>(matchOptions().layout)};
         expectInts(a, "cups and layout", both, 2);
       }},
      {"expect difficulty", [](Context&, Args& a) { expectInts(a, "difficulty", matchOptions().seatLevel + 1, 4); }},
      {"expect colorindex",
       [](Context&, Args& a) { expectInts(a, "colour indices", matchOptions().colourIndex + 1, 4); }},
      {"expect minds", [](Context&, Args& a) { expectInts(a, "minds", matchOptions().mind + 1, 4); }},
      {"expect record",
       [](Context&, Args& a) {
         const LastMove& r = currentMatch().lastMove;
         // The first number is a constant 0, so the line must begin with 0, followed by the from
         // cell, the to cell, the cup and the mover.
         const int numbers[7] = {0, r.from.x, r.from.y, r.to.x, r.to.y, r.cup, r.mover};
         expectInts(a, "record", numbers, 7);
       }},
      {"expect move",
       [](Context&, Args& a) {
         const auto& p = currentMatch().plannedMove;
         // With no planned move all four numbers are 10, which lies off the 0 to 7 board and
         // cannot be mistaken for a cell. `expect move 10 10 10 10` therefore checks that nothing
         // is planned.
         const int numbers[4] = {p ? p->from.x : 10, p ? p->from.y : 10, p ? p->to.x : 10, p ? p->to.y : 10};
         expectInts(a, "move", numbers, 4);
       }},
      {"expect board", [](Context& ctx, Args& a) { expectGrid(ctx, a, "board", currentMatch().board); }},
      {"expect layer",
       [](Context& ctx, Args& a) {
         int l = a.integer();
         // knowledgeLayer does not check its argument: 3 gives knowledge[4] and 4 gives
         // knowledge[0], but 5 would ask for knowledge[6].
         if (l < 0 || l > 4) a.fail("a layer 0 to 4", std::to_string(l));
         expectGrid(ctx, a, "layer " + std::to_string(l), knowledgeLayer(l));
       }},
      {"expect cups", expectCups},
      {"expect count tag",
       [](Context&, Args& a) {
         std::string tag = a.str();
         expectInt(a, "count of tag " + quote(tag), static_cast<int>(engine().findWithTag(tag.c_str()).size()));
       }},
      {"expect objects",
       [](Context&, Args& a) {
         std::string name = a.str();
         // Counts hidden objects along with shown ones, as allByName walks every live object.
         expectInt(a, "objects " + quote(name), static_cast<int>(allByName(name).size()));
       }},
      {"expect color", expectColor},
      {"expect rotation", expectRotation},
      {"expect sprite", expectSprite},
      {"expect drawn", expectDrawn},
      {"expect tagcolor", expectTagColor},
      {"expect disc", expectDisc},
      {"expect pref", expectPref},
      {"expect ads banner", [](Context& ctx, Args& a) { expectInt(a, "banner requests", ctx.driver().ads.banners); }},
      {"expect ads interstitial",
       [](Context& ctx, Args& a) { expectInt(a, "interstitial requests", ctx.driver().ads.interstitials); }},
      {"expect ads interstitial shown",
       [](Context& ctx, Args& a) { expectInt(a, "interstitials shown", ctx.driver().ads.interstitialsShown); }},
      {"expect ads consent", expectConsent},
      {"expect scene paused", [](Context&, Args& a) { expectBool(a, "scene paused", engine().scenePaused()); }},
      {"expect back caught", [](Context&, Args& a) { expectBool(a, "back caught", engine().catchesBack()); }},
      {"expect link",
       [](Context& ctx, Args& a) {
         std::string want = a.str();
         a.end();
         auto& links = ctx.driver().system.links;
         // Only the last link opened is compared, and back() needs a list that is not empty;
         // `expect links` checks how many there were.
         if (links.empty()) a.fail("link " + quote(want), "none");
         if (links.back() != want) a.fail("link " + quote(want), quote(links.back()));
       }},
      {"expect links",
       [](Context& ctx, Args& a) { expectInt(a, "links", static_cast<int>(ctx.driver().system.links.size())); }},
      {"expect sound", expectSound},
      {"expect vibrations",
       [](Context& ctx, Args& a) {
         expectInt(a, "vibrations", static_cast<int>(ctx.driver().vibrator.pulses.size()));
       }},
      {"expect quit",
       [](Context& ctx, Args& a) {
         a.end();
         if (!ctx.driver().system.quitRequested) a.fail("quit", "none");
       }},
      // The keyboard's focus: a button by name, the ring on cell X Y, or none of either.
      {"expect focus",
       [](Context&, Args& a) {
         GameObject* ring = engine().find("Keyboard focus");
         GameObject* button = engine().focusRing();
         // Describes the present focus for the failure messages. A focused button takes precedence
         // over the ring object, so the ring's cell is given only when no button has the focus.
         auto got = [&]() -> std::string {
           if (button) return quote(button->name());
           if (ring) {
             const Cell c = rules::positionToCell(ring->position());
             return "cell " + std::to_string(c.x) + " " + std::to_string(c.y);
           }
           return "none";
         };
         // The number of words left picks the form: two are a cell, as in `expect focus 3 4`; a
         // single one is the bare word none or a quoted button name.
         if (a.left() == 2) {
           const int x = a.integer(0, 7), y = a.integer(0, 7);
           a.end();
           const std::string want = "cell " + std::to_string(x) + " " + std::to_string(y);
           // The cell form needs the ring and no focused button. The test for a missing ring comes
           // before the text comparison, so a match cannot come from anything but a cell.
           if (button || !ring || got() != want) a.fail(want, got());
         } else if (a.peekWord("none")) {
           a.word();
           a.end();
           if (button || ring) a.fail("none", got());
         } else {
           const std::string want = a.str();
           a.end();
           if (!button || button->name() != want) a.fail(quote(want), got());
         }
       }},
      // A text said to a screen reader since the last one this statement found.
      {"expect said",
       [](Context& ctx, Args& a) {
         const std::string want = a.str();
         a.end();
         const auto& said = ctx.driver().system.said;
         for (std::size_t i = ctx.saidChecked; i < said.size(); ++i)
           if (said[i] == want) {
             // Moves past the match, and so past the unmatched texts before it; checks must follow
             // the order of speech. After "A", "B" and "C", finding "B" sets this to 2, and a
             // later check for "A" fails because only "C" is still ahead. A failed search leaves
             // the position alone.
             ctx.saidChecked = i + 1;
             return;
           }
         std::string got;
         for (std::size_t i = ctx.saidChecked; i < said.size(); ++i) got += (got.empty() ? "" : ", ") + quote(said[i]);
         a.fail("said " + quote(want), got.empty() ? "nothing new" : got);
       }},
      {"expect saved",
       [](Context& ctx, Args& a) { expectBool(a, "a saved match", ctx.driver().saves.bytes.has_value()); }},
      {"expect stats stored",
       [](Context& ctx, Args& a) { expectBool(a, "statistics stored", ctx.driver().statistics.bytes.has_value()); }},
      {"expect stat", expectStat},
      {"expect draws",
       [](Context& ctx, Args& a) { expectInt(a, "unused draws", static_cast<int>(ctx.driver().random.queue.size())); }},
  };
  return table;
}

}  // namespace wc::scenario
