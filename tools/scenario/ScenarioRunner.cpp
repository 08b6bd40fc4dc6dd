/*
 * Runs scenario text against the program on a headless driver and gives one PASS or FAIL line per
 * file. Every line is split into tokens before the program is set up, so a bad string near the end
 * fails the file before any statement runs. Each line that isn't blank is then matched to a table
 * row, whose handler reads the remaining tokens through Args. Handlers share the runner's line
 * cursor, so one that takes a grid moves the loop past it. Problems travel as a thrown Failure,
 * and the first ends the file.
 */
#include "scenario/ScenarioRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "scenario/ScenarioContext.h"
#include "scenes/Program.h"

namespace wc::scenario {

// ---------------------------------------------------------------- words

Line tokenize(const std::string& text, int number) {
  Line line;
  line.number = number;
  // A scenario is text: a NUL byte would end a word early for anything that reads it as C text.
  if (text.find('\0') != std::string::npos) throw Failure{number, "expected text, got a NUL byte"};
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // A carriage return counts as a blank, so files with Windows line ends split the same way.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // The token is kept even when nothing stands between the quotes, so "" is an argument in its
      // own right.
      Token t;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash as the last character of the line has nothing to escape; it is added as it
        // is and the line then fails for its missing quote.
        if (d == '\\' && i < text.size()) {
          char e = text[i++];
          if (e == 'n')
            t.text += '\n';
          else if (e == '"')
            t.text += '"';
          else if (e == '\\')
            t.text += '\\';
          else
            throw Failure{number, std::string("expected \\n, \\\" or \\\\ in a string, got \\") + e};
        } else {
          t.text += d;
        }
      }
      if (!closed) throw Failure{number, "expected a closing quote, got the end of the line"};
      line.tokens.push_back(std::move(t));
    } else {
      Token t;
      // A quote or '#' ends a bare word without a space before it: ab"c" gives the word ab and the
      // string c, and ab#c gives only ab.
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#' &&
             text[i] != '"')
        t.text += text[i++];
      line.tokens.push_back(std::move(t));
    }
  }
  return line;
}

// Undoes what tokenize does to escapes, backslash included, so the result reads back as the same
// string.
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out + "\"";
}

namespace {
// Keeps the quotes in messages, so the string "5" can be told from the number 5.
std::string shown(const Token& t) { return t.quoted ? quote(t.text) : t.text; }
}  // namespace

void Args::fail(const std::string& expected, const std::string& got) const {
  throw Failure{line_.number, "expected " + expected + ", got " + got};
}

// The one place that moves on to the next token. The reference points into the Line, which
// therefore has to outlive the Args.
const Token& Args::take(const char* what) {
  if (!more()) fail(what, "the end of the line");
  return line_.tokens[next_++];
}

std::string Args::word() {
  const Token& t = take("a word");
  if (t.quoted) fail("a word", shown(t));
  return t.text;
}

std::string Args::str() {
  const Token& t = take("a quoted string");
  if (!t.quoted) fail("a quoted string", t.text);
  return t.text;
}

// Numbers are decimal and the whole word: no sign but '-', no hex, no room for a
// "3x" or anything else after the digits.
int Args::integer(int lo, int hi) {
  const Token& t = take("a whole number");
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  long long v = 0;
  // from_chars skips no leading blanks and takes no '+', and `at` shows where it stopped: for "3x"
  // that is the x, not `last`, so the word is refused.
  const auto [at, ec] = std::from_chars(first, last, v);
  if (t.quoted || t.text.empty() || (ec != std::errc{} && ec != std::errc::result_out_of_range) || at != last)
    fail("a whole number", shown(t));
  // An overflow is let through the test above because its digits are well formed; it is reported
  // here as out of range. Parsing as long long means 3000000000 is compared with the limits
  // instead of wrapping, and the cast below cannot lose anything.
  if (ec == std::errc::result_out_of_range || v < lo || v > hi)
    fail("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), t.text);
  return static_cast<int>(v);
}

double Args::number(double lo, double hi, const std::string& what) {
  const Token& t = take("a number");
  const char* first = t.text.data();
  const char* last = first + t.text.size();
  double v = 0;
  const auto [at, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (t.quoted || t.text.empty() || (ec != std::errc{} && ec != std::errc::result_out_of_range) || at != last)
    fail("a number", shown(t));
  // Too large for a double reads as infinite, too small as zero, as the game would take them.
  if (ec == std::errc::result_out_of_range) v = std::strtod(t.text.c_str(), nullptr);
  // Also stops the words inf and nan, which from_chars accepts. A NaN would slip through the range
  // test, since both of its comparisons are false.
  if (!std::isfinite(v)) fail("a finite number", t.text);
  if (v < lo || v > hi) {
    char range[64];
    std::snprintf(range, sizeof range, "a number from %g to %g", lo, hi);
    fail(what.empty() ? range : what, t.text);
  }
  return v;
}

bool Args::boolean() {
  const Token& t = take("true or false");
  if (!t.quoted && t.text == "true") return true;
  if (!t.quoted && t.text == "false") return false;
  fail("true or false", shown(t));
}

// Only looks; a caller that finds its word must still take it with word(), or end() will object to
// it.
bool Args::peekWord(const std::string& w) const {
  return more() && !line_.tokens[next_].quoted && line_.tokens[next_].text == w;
}

void Args::end() const {
  if (more()) fail("the end of the line", shown(line_.tokens[next_]));
}

// ---------------------------------------------------------------- the program

// A fresh process: no scene, the match and its options at their program-start values (through the
// engine's process reset, which `restart` runs too), the scenes registered, new headless
// services.
Context::Context() {
  // The match and its options are process state: `restart` resets them the same way.
  engine().onProcessReset("match and options", resetProgramState);
  // Runs after the hook is registered so that this first reset already covers the match and its
  // options; the other way round, they would keep what an earlier scenario in the same process
  // left behind.
  engine().resetProcess();
  registerScenes(engine());
  driver_ = std::make_unique<headless::Driver>();
}

Context::~Context() = default;

void Context::requireRunning(const Args& a) const {
  if (!running_) a.fail("a running program (start or load first)", "none");
}

const Line* Context::nextLine() {
  // Steps first and reads second, so the cursor rests on the last line taken and the runner's own
  // ++cursor moves beyond it. With a statement at index 4, rows at 5 to 12 and `end` at 13, the
  // loop resumes at 14. Blank lines are passed over. setLines must have been called before.
  while (*cursor_ + 1 < lines_->size()) {
    ++*cursor_;
    const Line& l = (*lines_)[*cursor_];
    if (!l.tokens.empty()) return &l;
  }
  return nullptr;
}

void Context::readGrid(int (&grid)[8][8], int (&rowLines)[8], int statementLine) {
  // The first row read is y = 7, so its third code lands in grid[2][7]. Each row gets its own
  // Args, so a bad code is reported at the row's line; when the file ends early there is no such
  // line, and the statement's is used.
  for (int y = 7; y >= 0; --y) {
    const Line* l = nextLine();
    if (!l) throw Failure{statementLine, "expected row " + std::to_string(y) + " of 8 codes, got the end of the file"};
    Args a(*l, 0);
    for (int x = 0; x < 8; ++x) grid[x][y] = a.integer();
    a.end();
    rowLines[y] = l->number;
  }
  const Line* l = nextLine();
  if (!l) throw Failure{statementLine, "expected end, got the end of the file"};
  Args a(*l, 0);
  // tokens[0] exists because nextLine returns no empty lines.
  if (!a.peekWord("end")) a.fail("end", shown(l->tokens[0]));
  a.word();
  a.end();
}

// ---------------------------------------------------------------- scene helpers

void forEachLive(const std::function<void(GameObject&)>& fn) {
  Scene* s = engine().scene();
  if (!s) return;
  // Held in a std::function so that the lambda can call itself by name.
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    // Returns before the children are visited, so everything beneath an object being removed is
    // left out with it.
    if (o.removing) return;
    fn(o);
    for (auto& c : o.children()) visit(*c);
  };
  for (auto& r : s->roots()) visit(*r);
}

std::vector<GameObject*> allByName(const std::string& name) {
  std::string first = name, rest;
  // Splits at the first slash only: "A/B/C" looks for objects named A and hands "B/C" to child().
  // Each A adds at most one result.
  if (auto slash = name.find('/'); slash != std::string::npos) {
    first = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  std::vector<GameObject*> out;
  forEachLive([&](GameObject& o) {
    if (o.name() != first) return;
    if (rest.empty()) {
      out.push_back(&o);
    } else if (GameObject* c = o.child(rest); c && !c->removing) {
      out.push_back(c);
    }
  });
  return out;
}

// Leaves `out` untouched when it returns false. The first component found decides, and whether it
// is switched on is not asked.
bool shownColor(const GameObject& o, Color32& out) {
  Color c;
  if (auto* im = o.get<Image>())
    c = im->color();
  else if (auto* sr = o.get<SpriteRenderer>())
    c = sr->color();
  else if (auto* t = o.get<Text>())
    c = t->color();
  else
    return false;
  out = Color32{static_cast<std::uint8_t>(Color::channel8(c.r)), static_cast<std::uint8_t>(Color::channel8(c.g)),
                static_cast<std::uint8_t>(Color::channel8(c.b)), static_cast<std::uint8_t>(Color::channel8(c.a))};
  return true;
}

std::string colorText(const Color32& c) {
  return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

// ---------------------------------------------------------------- the runner

namespace {

// The statement whose leading words match the most tokens of the line.
const Statement* lookup(const Line& line, std::size_t& used) {
  const Statement* best = nullptr;
  used = 0;
  for (const auto* table : {&actionStatements(), &expectStatements()})
    for (const Statement& s : *table) {
      std::istringstream words(s.words);
      std::string w;
      std::size_t n = 0;
      bool ok = true;
      while (words >> w) {
        // Quoted tokens never match leading words, so `expect scene "paused"` compares the scene's
        // name while `expect scene paused true` asks whether it is paused.
        if (n >= line.tokens.size() || line.tokens[n].quoted || line.tokens[n].text != w) {
          ok = false;
          break;
        }
        ++n;
      }
      // The longest match wins, and a tie keeps the earlier row. `expect ads interstitial shown 1`
      // fits rows of three and four words; the four-word row is chosen and only the 1 is left as
      // its argument.
      if (ok && n > used) {
        best = &s;
        used = n;
      }
    }
  return best;
}

std::string statementText(const Line& line) {
  std::string out;
  for (const Token& t : line.tokens) out += (out.empty() ? "" : " ") + shown(t);
  return out;
}

}  // namespace

FileResult runText(const std::string& name, const std::string& text, const RunOptions& options) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  try {
    while (std::getline(in, raw)) lines.push_back(tokenize(raw, ++number));
    Context ctx;
    if (!options.languages.empty()) ctx.driver().system.userLanguages = options.languages;
    std::size_t cursor = 0;
    // The context keeps pointers to both, which is how nextLine() inside a handler moves the loop
    // below.
    ctx.setLines(&lines, &cursor);
    int statements = 0;
    for (; cursor < lines.size(); ++cursor) {
      const Line& line = lines[cursor];
      if (line.tokens.empty()) continue;
      ++statements;
      std::size_t used = 0;
      const Statement* s = lookup(line, used);
      if (!s) throw Failure{line.number, "expected a statement, got " + statementText(line)};
      Args args(line, used);
      if (options.skipChecks && s->words.rfind("expect", 0) == 0) {
        // A check followed by a grid (8 rows and `end`) leaves those lines out with it.
        const bool grid = (s->words == "expect board" && args.left() == 0) ||
                          (s->words == "expect layer" && args.left() == 1) || s->words == "expect cups";
        // Only grid forms drop lines: `expect board` has no words left, whereas `expect board 3 4
        // 1` has three and no rows below it. Nine calls cover eight rows and `end`, and nextLine()
        // ends the loop early if the file does.
        for (int i = 0; grid && i < 9 && ctx.nextLine(); ++i) continue;
        continue;
      }
      s->run(ctx, args);
      // Tested after each statement, so the failure names the line during which the scripted draws
      // ran out.
      if (ctx.driver().random.exhausted) throw Failure{line.number, "expected a scripted draw, got an empty queue"};
      if (options.afterStatement) options.afterStatement();
    }
    // A file that checks nothing passes nothing: an empty or truncated file is a failure.
    if (statements == 0) throw Failure{number, "expected a statement, got none"};
    // Reached only when no statement failed, as a Failure jumps straight to the handler below.
    if (options.atEnd) options.atEnd();
  } catch (const Failure& f) {
    return {false, "FAIL " + name + ":" + std::to_string(f.line) + ": " + f.message};
  }
  return {true, "PASS " + name};
}

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// A scenario file's text, or "" with `why` set: only a regular file, opened so that a FIFO
// in its place cannot block the run, up to a size no scenario comes near.
std::string readScenario(const std::string& path, std::string& why) {
  constexpr std::size_t kMaxBytes = 4 << 20;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = "expected a readable file, got " + std::string(std::strerror(errno));
    return "";
  }
  std::string text;
  struct stat st {};
  // Asks about the descriptor already open, not the path, so the file examined is the one that
  // gets read.
  if (::fstat(fd, &st) != 0) {
    why = "expected a readable file, got " + std::string(std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    why = std::string("expected a regular file, got ") + kindOf(st.st_mode);
  } else {
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      // A read interrupted by a signal is retried, so this test has to come before the one that
      // treats negative results as errors.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = "expected a readable file, got " + std::string(std::strerror(errno));
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
      // Checked after every block, so memory stays bounded: at most 4194304 bytes plus one buffer
      // of 65536.
      if (text.size() > kMaxBytes) {
        why = "expected a file of at most " + std::to_string(kMaxBytes) + " bytes, got a larger one";
        break;
      }
    }
  }
  ::close(fd);
  // Drops text read before an error, so a partial file is never run.
  return why.empty() ? text : "";
}

}  // namespace

FileResult runFile(const std::string& path, const RunOptions& options) {
  std::string why;
  const std::string text = readScenario(path, why);
  if (!why.empty()) return {false, "FAIL " + path + ":0: " + why};
  return runText(path, text, options);
}

}  // namespace wc::scenario
