#pragma once
// What a scenario statement sees: its words, the running program, and the lines after it
// (for statements followed by a grid). A statement is a row in one of the tables below;
// to add one, add a row with its leading words and a function that reads the rest.
#include <cfloat>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Match.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace wc::scenario {

// Layer L of a scenario: 0 to 3 are the knowledge of seats 1 to 4, 4 the spare layer.
inline Grid& knowledgeLayer(int l) { return currentMatch().knowledge[l == 4 ? 0 : l + 1]; }

// A failed check or a malformed statement: ends the file with "expected …, got …".
struct Failure {
  int line;
  std::string message;
};

struct Token {
  std::string text;
  bool quoted = false;
};

// One scenario line split into words and quoted strings.
struct Line {
  int number = 0;
  std::vector<Token> tokens;
};

// Splits a line; a '#' outside quotes starts a comment. Throws Failure on an open quote.
Line tokenize(const std::string& text, int number);

// A string as a scenario would write it: quoted, with \n and \" escaped.
std::string quote(const std::string& s);

// The words of one statement after its leading words, read in order.
class Args {
 public:
  Args(const Line& line, std::size_t from) : line_(line), next_(from) {}
  int lineNumber() const { return line_.number; }
  bool more() const { return next_ < line_.tokens.size(); }
  std::size_t left() const { return line_.tokens.size() - next_; }
  std::string word();  // a bare word
  std::string str();   // a quoted string
  // A whole number within [lo, hi]; anything else fails the statement.
  int integer(int lo = INT_MIN, int hi = INT_MAX);
  // A finite number within [lo, hi], by default any a float holds; `what` names it in the
  // failure ("a time from 0 to 86400 seconds").
  double number(double lo = -FLT_MAX, double hi = FLT_MAX, const std::string& what = "");
  bool boolean();                             // true or false
  bool peekWord(const std::string& w) const;  // the next token is this bare word
  void end() const;                           // nothing may follow
  [[noreturn]] void fail(const std::string& expected, const std::string& got) const;

 private:
  const Token& take(const char* what);
  const Line& line_;
  std::size_t next_;
};

// The program under test: one fresh headless process per file.
class Context {
 public:
  Context();
  ~Context();
  headless::Driver& driver() { return *driver_; }
  bool running() const { return running_; }
  void setRunning(bool on = true) { running_ = on; }
  // Fails unless a scene is running (after `start` or `load`).
  void requireRunning(const Args& a) const;

  // The lines after the current statement, for statements followed by rows and `end`.
  const Line* nextLine();
  // Reads 8 rows of 8 codes, row 7 first, then `end`, into grid[x][y]; `rowLines[y]` gets
  // each row's line number for messages.
  void readGrid(int (&grid)[8][8], int (&rowLines)[8], int statementLine);

  // How many of the texts said to a screen reader `expect said` has gone past.
  std::size_t saidChecked = 0;

  void setLines(const std::vector<Line>* lines, std::size_t* cursor) {
    lines_ = lines;
    cursor_ = cursor;
  }

 private:
  std::unique_ptr<headless::Driver> driver_;
  bool running_ = false;
  const std::vector<Line>* lines_ = nullptr;
  std::size_t* cursor_ = nullptr;
};

using Handler = std::function<void(Context&, Args&)>;
struct Statement {
  std::string words;  // the leading bare words, space-separated ("expect ads banner")
  Handler run;
};

// The statement tables: actions (set-up, input, time) and checks.
const std::vector<Statement>& actionStatements();
const std::vector<Statement>& expectStatements();

// Scene helpers shared by the tables.
// Every live object by name (shown or hidden); a '/' path walks down children.
std::vector<GameObject*> allByName(const std::string& name);
// Every live object of the scene, in hierarchy order.
void forEachLive(const std::function<void(GameObject&)>& fn);
// The 8-bit colour an object shows: its Image, else SpriteRenderer, else Text.
bool shownColor(const GameObject& o, Color32& out);
std::string colorText(const Color32& c);

}  // namespace wc::scenario
