// Scenario statements that set up, drive and wait: options, draws, the clock, scenes,
// touches and presses, and boards placed by hand.
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "core/BoardRules.h"
#include "core/MatchDriver.h"
#include "core/MatchRecord.h"
#include "core/MatchSetup.h"
#include "scenario/ScenarioContext.h"
#include "scenes/SceneDesigns.h"

namespace wc::scenario {

namespace {

// Carries out the scenario statements that change something: they fill the shared options and
// match, feed the headless driver's clock, draws, prefs and saves, and act on the scene.
// actionStatements() pairs leading words with handlers, and a handler takes its arguments from
// Args in the order they stand on the line. Statements that act on a scene call requireRunning
// before they touch the engine, then run a frame or advance time so that the next statement sees
// the result. start, load and restart raise the running flag and close window clears it.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// The result indexes per-seat arrays directly, with slot 0 left out, so 0 and 5 must be refused
// here and not at the callers.
int seatArg(Args& a, const char* what) {
  int s = a.integer();
  if (s < 1 || s > 4) a.fail(std::string(what) + " 1 to 4", std::to_string(s));
  return s;
}

// The range is tested on the int, since the cast alone would turn 256 into 0 without a word.
std::uint8_t channelArg(Args& a) {
  int v = a.integer();
  if (v < 0 || v > 255) a.fail("a colour channel 0 to 255", std::to_string(v));
  return static_cast<std::uint8_t>(v);
}

// fail does not return, so a caller can count on both coordinates being on the board.
Cell cellArg(Args& a) {
  int x = a.integer();
  int y = a.integer();
  if (!rules::onBoard(x, y)) a.fail("a cell 0 to 7", std::to_string(x) + " " + std::to_string(y));
  return {x, y};
}

Vec2 cellPoint(Cell c) {
  Vec3 p = rules::cellToPosition(c, 0);
  return {p.x, p.y};
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the year before, which puts a leap day at the
  // very end of the counted year. 1970-01-01 is thus handled with y = 1969.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted first: -1 gives era -1, not 0, and
  // yoe stays within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of a year that starts on 1 March: March gives month 0 and day 0 for its first, January
  // gives month 10, so 1 January is (1530 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era 4 gives 584388 and doe is 135080; their sum is 719468, so the result is
  // day 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void setClock(Context& ctx, Args& a) {
  std::string date = a.word();
  std::string time = a.word();
  a.end();
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  // Takes any character left after the last field, which would raise the sscanf count by one and
  // fail the comparison below.
  char tail = 0;
  // Digits exactly where the pattern has them: ".5" is refused, not read as 5 ms, and no
  // field is long enough to overflow its int.
  auto shaped = [](const std::string& text, const char* pattern) {
    // Equal lengths are settled first, so the loop can index text and pattern together.
    if (text.size() != std::char_traits<char>::length(pattern)) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) return false;
    return true;
  };
  if (!shaped(date, "dddd-dd-dd") || !shaped(time, "dd:dd:dd.ddd") ||
      std::sscanf(date.c_str(), "%d-%d-%d%c", &y, &mo, &d, &tail) != 3 ||
      std::sscanf(time.c_str(), "%d:%d:%d.%d%c", &h, &mi, &s, &ms, &tail) != 4 || mo < 1 || mo > 12 || d < 1 ||
      d > 31 || h > 23 || mi > 59 || s > 60 || ms > 999 || h < 0 || mi < 0 || s < 0 || ms < 0)
    a.fail("YYYY-MM-DD hh:mm:ss.mmm", date + " " + time);
  std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Milliseconds since the epoch. The sum is 64-bit because days is: day 1 at 00:01:00.250 gives
  // 86460 seconds, so 86460250.
  ctx.driver().system.utc = static_cast<double>(((days * 24 + h) * 60 + mi) * 60 + s) * 1000.0 + ms;
}

void loadScene(Context& ctx, Args& a) {
  std::string name = a.str();
  a.end();
  // Checked before either path, so an unknown name leaves the current scene and the running flag
  // alone.
  if (!engine().hasScene(name)) a.fail("a scene named " + quote(name), "none");
  // The first load has to boot the process with this scene; once it runs, a load only swaps the
  // scene and steps one frame.
  if (!ctx.running()) {
    ctx.driver().boot(name);
    ctx.setRunning();
    return;
  }
  engine().loadScene(name);
  ctx.driver().frame();
}

void press(Context& ctx, Args& a) {
  std::string name = a.str();
  a.end();
  ctx.requireRunning(a);
  GameObject* hit = engine().find(name);
  // find may return an object of that name without a Button. The shown objects are then searched
  // for one that has it, and the first one visited is kept.
  if (hit && !hit->get<Button>()) {
    hit = nullptr;
    engine().forEachShown([&](GameObject& o) {
      if (!hit && o.name() == name && o.get<Button>()) hit = &o;
    });
  }
  if (!hit) a.fail("a shown button " + quote(name), "none");
  engine().press(hit);
  ctx.driver().frame();
}

// What a cell of the board can hold: empty, a hidden cup, the reach search's two marks, a
// locked cup, a corner, a revealed cup.
bool boardCode(int code) {
  return (code >= cellcode::kEmpty && code <= cellcode::kLocked) || code == cellcode::kCorner ||
         (code > cellcode::kRevealed && code <= cellcode::kRevealed + kSeats);
}

// Sets the board and makes the scene's cups and discs match it.
void placeBoard(Context& ctx, Args& a) {
  a.end();
  ctx.requireRunning(a);
  int grid[8][8];
  int rows[8];
  ctx.readGrid(grid, rows, a.lineNumber());
  // The game never holds any other code, so none reaches it from here.
  for (int y = 7; y >= 0; --y)
    for (int x = 0; x < 8; ++x)
      if (!boardCode(grid[x][y]))
        throw Failure{rows[y], "expected a board code (0 to 7, 9 or 11 to 14), got " + std::to_string(grid[x][y])};
  GameObject* sbObj = engine().find("SetBoard script");
  auto* sb = sbObj ? sbObj->get<MatchSetup>() : nullptr;
  if (!sb || !sb->cupTemplate) a.fail("a shown \"SetBoard script\" with its cup template", "none");

  // A position made by hand lets go of any selection; the match goes on from it.
  currentMatch().selection.reset();
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) currentMatch().board[x][y] = grid[x][y];
  sb->setOutPieces();
  if (GameObject* d = engine().find("Match script"))
    if (auto* driver = d->get<MatchDriver>()) driver->refresh();
  ctx.driver().frame();
}

// Layer 0 lands in knowledge[1] and layer 4 in knowledge[0]. Only match data changes, so neither a
// running scene nor a frame is needed.
void placeLayer(Context& ctx, Args& a) {
  int layer = a.integer();
  if (layer < 0 || layer > 4) a.fail("a layer 0 to 4", std::to_string(layer));
  a.end();
  int grid[8][8];
  int rows[8];
  ctx.readGrid(grid, rows, a.lineNumber());
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) knowledgeLayer(layer)[x][y] = grid[x][y];
}

// The bytes of a headless store (the saved match's or the statistics'); fails the file when
// it holds none.
std::string& storedBytes(MemorySaveStore& store, const Args& a, const char* what) {
  if (!store.bytes) a.fail(what, "none");
  return *store.bytes;
}

// `… replace "OLD" "NEW" [sealed]`: the first OLD in the store's bytes becomes NEW; with
// `sealed`, the check line is put right afterwards, so that only the content is wrong.
Handler replaceIn(MemorySaveStore headless::Driver::*store, const char* what) {
  return [store, what](Context& ctx, Args& a) {
    const std::string from = a.str(), to = a.str();
    bool sealed = false;
    if (a.more()) {
      if (a.word() != "sealed") a.fail("sealed or nothing", "another word");
      sealed = true;
    }
    a.end();
    std::string& bytes = storedBytes(ctx.driver().*store, a, what);
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos) a.fail(quote(from) + " in the " + what, "none");
    bytes.replace(at, from.size(), to);
    if (sealed) bytes = matchrecord::seal(bytes);
  };
}

// A statement without arguments that makes one engine call, then runs a frame.
Handler engineCall(void (Engine::*call)()) {
  // The returned handler keeps the member pointer and applies it to the current engine at each
  // run.
  return [call](Context& ctx, Args& a) {
    a.end();
    ctx.requireRunning(a);
    (engine().*call)();
    ctx.driver().frame();
  };
}

}  // namespace

const std::vector<Statement>& actionStatements() {
  static const std::vector<Statement> table = {
      {"set cups",
       [](Context&, Args& a) {
         matchOptions().cups = static_cast<CupCount>(a.integer());
         a.end();
       }},
      {"set layout",
       [](Context&, Args& a) {
         matchOptions().layout = static_cast<MatchLayout>(a.integer());
         a.end();
       }},
      {"set mind",
       [](Context&, Args& a) {
         int p = seatArg(a, "a player");
         matchOptions().mind[p] = a.integer();
         a.end();
       }},
      {"set lostturn",
       [](Context&, Args& a) {
         int s = seatArg(a, "a seat");
         currentMatch().turnsToSitOut[s] = a.integer();
         a.end();
       }},
      {"set difficulty",
       [](Context&, Args& a) {
         int s = seatArg(a, "a seat");
         matchOptions().seatLevel[s] = a.integer();
         a.end();
       }},
      {"set color",
       [](Context&, Args& a) {
         int p = seatArg(a, "a player");
         Color32 c;
         c.r = channelArg(a);
         c.g = channelArg(a);
         c.b = channelArg(a);
         c.a = channelArg(a);
         a.end();
         matchOptions().colour[p] = c;
       }},
      {"set pref",
       [](Context& ctx, Args& a) {
         std::string key = a.word();
         int v = a.integer();
         a.end();
         ctx.driver().prefs.values[key] = v;
       }},
      {"set save",
       [](Context& ctx, Args& a) {
         std::string text = a.str();
         a.end();
         ctx.driver().saves.bytes = text;
       }},
      // Damage to the saved match: the first N bytes kept, or one piece of text replaced
      // (with `sealed`, its check line put right, so that only the content is wrong).
      {"set stats",
       [](Context& ctx, Args& a) {
         std::string text = a.str();
         a.end();
         ctx.driver().statistics.bytes = text;
       }},
      {"save cut",
       [](Context& ctx, Args& a) {
         const int n = a.integer();
         a.end();
         std::string& bytes = storedBytes(ctx.driver().saves, a, "a saved match");
         if (n < 0 || static_cast<std::size_t>(n) > bytes.size())
           a.fail("0 to " + std::to_string(bytes.size()) + " bytes", std::to_string(n));
         bytes.resize(static_cast<std::size_t>(n));
       }},
      {"save replace", replaceIn(&headless::Driver::saves, "saved match")},
      {"stats replace", replaceIn(&headless::Driver::statistics, "statistics")},
      {"draws",
       [](Context& ctx, Args& a) {
         if (!a.more()) a.fail("one or more draws", "none");
         while (a.more()) ctx.driver().random.queue.push_back(a.integer());
       }},
      // The system's languages, as the desktop's locale or a browser reports them: the game
      // speaks the first it knows, unless the pref `language` says otherwise.
      {"set language",
       [](Context& ctx, Args& a) {
         std::vector<std::string> tags;
         while (a.more()) tags.push_back(a.str());
         if (tags.empty()) a.fail("one or more language tags", "none");
         ctx.driver().system.userLanguages = tags;
       }},
      // The system's reduced-motion setting, as a browser reports it.
      {"set reducedmotion",
       [](Context& ctx, Args& a) {
         ctx.driver().system.reducedMotion = a.boolean();
         a.end();
       }},
      {"clock", setClock},
      {"start",
       [](Context& ctx, Args& a) {
         a.end();
         ctx.driver().boot(scenes::kFirstScene);
         ctx.setRunning();
       }},
      {"load", loadScene},
      {"wait",
       [](Context& ctx, Args& a) {
         // At most a virtual day: longer waits say nothing a day does not, and take for ever.
         double s = a.number(0, kMaxWaitSeconds, "a time from 0 to 86400 seconds");
         a.end();
         ctx.requireRunning(a);
         ctx.driver().advance(s);
       }},
      {"touch",
       [](Context& ctx, Args& a) {
         Cell c = cellArg(a);
         a.end();
         ctx.requireRunning(a);
         engine().pointerDownWorld(cellPoint(c));
         ctx.driver().frame();
       }},
      {"hover",
       [](Context& ctx, Args& a) {
         Cell c = cellArg(a);
         a.end();
         ctx.requireRunning(a);
         engine().pointerMoveWorld(cellPoint(c));
         ctx.driver().frame();
       }},
      {"unhover",
       [](Context& ctx, Args& a) {
         cellArg(a);
         a.end();
         ctx.requireRunning(a);
         engine().pointerLeave();
         ctx.driver().frame();
       }},
      {"press", press},
      {"key",
       [](Context& ctx, Args& a) {
         std::string k = a.word();
         a.end();
         // Letters, digits, Enter and Backspace come typed, as the backends send them.
         static const std::pair<const char*, Key> kKeys[] = {
             {"left", Key::Left},          {"right", Key::Right}, {"up", Key::Up},
             {"down", Key::Down},          {"space", Key::Space}, {"tab", Key::Tab},
             {"shift-tab", Key::ShiftTab},
         };
         static const std::pair<const char*, char> kTyped[] = {
             {"enter", '\n'}, {"backspace", '\b'}, {"c", 'C'}, {"p", 'P'},
             {"1", '1'},      {"2", '2'},          {"3", '3'}, {"4", '4'},
         };
         const Key* key = nullptr;
         const char* typed = nullptr;
         for (const auto& [word, code] : kKeys)
           if (k == word) key = &code;
         for (const auto& [word, c] : kTyped)
           if (k == word) typed = &c;
         if (!key && !typed && k != "esc" && k != "back")
           a.fail("esc, back, left, right, up, down, enter, space, tab, shift-tab, backspace, c, p or 1 to 4", k);
         ctx.requireRunning(a);
         if (key)
           engine().key(*key);
         else if (typed)
           engine().type(*typed);
         else
           engine().back();  // Esc and the browser's Back are the same event to the game
         ctx.driver().frame();
       }},
      {"pause scene", engineCall(&Engine::pauseScene)},
      {"resume scene", engineCall(&Engine::resumeScene)},
      {"close window",
       [](Context& ctx, Args& a) {
         a.end();
         ctx.requireRunning(a);
         ctx.driver().closeWindow();
         ctx.setRunning(false);
       }},
      {"restart",
       [](Context& ctx, Args& a) {
         a.end();
         ctx.driver().restart(scenes::kFirstScene);
         ctx.setRunning();
       }},
      {"place board", placeBoard},
      {"place layer", placeLayer},
  };
  return table;
}

}  // namespace wc::scenario
