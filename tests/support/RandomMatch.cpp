/*
 * Turns a byte string into a match configuration and a list of actions, and plays them on the
 * headless driver until a check fails, the frame budget is passed or the actions and the drain
 * time are used up. generate() only makes random bytes and hands them to decode(), so random and
 * replayed inputs obey the same ranges. run() gives each input its own Runner, whose go() sends
 * the actions one by one through act() and steps frames through the invariant checker. The match,
 * the options and the engine are program-wide state, so go() resets them before it applies the
 * configuration and boots the scene.
 */
#include "support/RandomMatch.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/BoardRules.h"
#include "core/MatchSetup.h"
#include "core/Seats.h"
#include "core/TurnMachine.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"
#include "support/Invariants.h"
#include "support/MatchState.h"
#include "support/Seating.h"

namespace wc::fuzz {

namespace {

// Looked up by exact object name, so the spellings here have to match the scene's. A name that
// find() does not return is left out of the choice in Press.
const char* const kButtons[] = {"Button challenge",  "Button option 1", "Button option 2",   "Button option 3",
                                "Button challenge2", "Button canel",    "Button play again", "Button exit"};

// The colours screen's table; players 2 and 4 see their own shade at indices 11 and 12.
Color32 paletteColor(int index, int player) {
  static const std::uint8_t table[13][3] = {{255, 106, 255}, {255, 216, 0}, {182, 255, 0}, {0, 127, 74},  {0, 255, 255},
                                            {0, 148, 255},   {72, 0, 255},  {175, 0, 255}, {255, 0, 220}, {96, 96, 96},
                                            {0, 127, 14},    {0, 74, 127},  {127, 51, 0}};
  // Wraps any index into 0..12, negative ones too: -1 gives (-1 + 13) % 13 = 12, and 13 gives 0.
  index = ((index % 13) + 13) % 13;
  if (index == 11 && player == 2) return Color32{0, 14, 127, 255};
  if (index == 12 && player == 4) return Color32{127, 81, 0, 255};
  return Color32{table[index][0], table[index][1], table[index][2], 255};
}

// The settings as the two settings screens leave them: minds per player, the per-seat
// table derived from them, and the colours.
void applyConfig(const Config& c) {
  matchOptions().cups = static_cast<CupCount>(c.cups);
  matchOptions().layout = static_cast<MatchLayout>(c.layout);
  // Worked on as a copy, because the two-team layout overrides entries while the Input has to stay
  // as decoded for describe() and encode().
  int minds[4] = {c.minds[0], c.minds[1], c.minds[2], c.minds[3]};
  if (c.layout == 2) minds[2] = minds[3] = 0;  // the two-team screen keeps players 3 and 4 human
  testing::seatPlayers(static_cast<MatchLayout>(c.layout), {minds[0], minds[1], minds[2], minds[3]});
  matchOptions().colourIndex[1] = c.colors[0];
  matchOptions().colourIndex[2] = c.colors[1];
  matchOptions().colourIndex[3] = c.colors[2];
  matchOptions().colourIndex[4] = c.colors[3];
  matchOptions().colour[1] = paletteColor(c.colors[0], 1);
  matchOptions().colour[2] = paletteColor(c.colors[1], 2);
  matchOptions().colour[3] = paletteColor(c.colors[2], 3);
  matchOptions().colour[4] = paletteColor(c.colors[3], 4);
}

// Objects already marked as removing are skipped, so a touch is not aimed at something on its way
// out. playMove asks again after each touch instead of keeping a list across a frame.
std::vector<GameObject*> shownNamed(const std::string& name) {
  std::vector<GameObject*> out;
  engine().forEachShown([&](GameObject& o) {
    if (!o.removing && o.name() == name) out.push_back(&o);
  });
  return out;
}

// Ends the wait in WaitForTurn. Another scene, a finished match or an open challenge panel counts
// even while the board is locked; otherwise the board must be unlocked and the seat to move played
// by a human (mind 0). The range test on turn comes before seatMind, so no seat outside 1..4 is
// looked up.
bool personMayAct() {
  const int turn = currentMatch().seatToMove;
  if (engine().sceneName() != "Game") return true;
  if (currentMatch().won || currentMatch().noWinner) return true;
  MatchSetup* setup = testing::matchSetup();
  if (setup && setup->challengePanel && setup->challengePanel->activeInHierarchy()) return true;
  return !turn::boardLocked(currentMatch()) && turn >= 1 && turn <= 4 && seats::seatMind(matchOptions(), turn) == 0;
}

// How far a cell is along seat s's way to its goal line.
int progressOf(int seat, int x, int y) {
  // Larger is nearer the goal: seat 1 moves towards y = 0, so y = 2 scores 5, while seat 3 moves
  // towards y = 7 and scores 2 there.
  switch (seat) {
    case 1: return 7 - y;
    case 2: return 7 - x;
    case 3: return y;
    case 4: return x;
    default: return 0;
  }
}

// Plays one Input and gathers its Outcome. The stepping methods return false only when a check
// failed; go() then stops at once, so no action runs on a broken state.
class Runner {
 public:
  Runner(const Input& in, const RunOptions& o) : in_(in), opt_(o), step_(d_) {}

  Outcome go() {
    resetProgramState();
    registerScenes(engine());
    applyConfig(in_.config);
    d_.random.strict = false;
    // Seeded before boot, so that draws made while the scene starts up repeat on replay as well.
    d_.random.gen.seed(in_.config.drawSeed);
    d_.boot("Game");
    noteScene();
    // Checks the state right after boot. A failure here is reported at index 0, the same index as
    // one during the first action.
    if (!step_.checkNow()) return fail(0);
    for (std::size_t i = 0; i < in_.actions.size(); ++i) {
      if (!act(in_.actions[i])) return fail(i);
      // Tested between actions, so an action that runs many frames finishes first. Exactly
      // frameBudget frames still pass.
      if (step_.frames() > opt_.frameBudget) {
        out_.failed = true;
        // The fuzz tool tells a hang from a broken invariant by the leading "  hang", two spaces
        // included, so keep this prefix.
        out_.fault = "  hang: more than " + std::to_string(opt_.frameBudget) + " frames\n";
        return finish(i);
      }
    }
    // A failure while draining gets the index one past the last action.
    if (!step_.advance(opt_.drainSeconds)) return fail(in_.actions.size());
    return finish(in_.actions.size());
  }

 private:
  Outcome fail(std::size_t at) {
    out_.failed = true;
    out_.fault = step_.report().str();
    return finish(at);
  }
  Outcome finish(std::size_t at) {
    out_.failedAt = at;
    out_.moves = step_.moves();
    out_.frames = step_.frames();
    // The clock counts microseconds: 2500000 becomes 2.5 seconds.
    out_.virtualSeconds = static_cast<double>(d_.clock.now) / 1e6;
    return out_;
  }

  // A new match is a new "Turn script" object (serials only grow).
  void noteScene() {
    if (GameObject* t = engine().find("Turn script"); t && t->serial != turnSerial_) {
      turnSerial_ = t->serial;
      ++out_.matches;
      wasWon_ = false;
    }
    // wasWon_ keeps a match that stays won over many frames from being counted again; the next
    // "Turn script" object clears it.
    if (currentMatch().won && !wasWon_ && engine().sceneName() == "Game") {
      wasWon_ = true;
      ++out_.won;
    }
  }

  bool frame() {
    // The result is held back so that noteScene() also counts a match start or win in the very
    // frame that failed.
    bool ok = step_.frame();
    noteScene();
    return ok;
  }
  bool advance(double s) {
    bool ok = step_.advance(s);
    noteScene();
    return ok;
  }

  // A missing target is no failure: it returns true without running a frame.
  bool touch(GameObject* o) {
    if (!o) return true;
    Vec3 p = o->position();
    engine().pointerDownWorld({p.x, p.y});
    return frame();
  }

  bool act(const Action& a) {
    Engine& e = engine();
    // Leaving the match (the exit button) comes back to it, as a player would from the menu.
    if (e.sceneName() != "Game") {
      // The action is not used up by the return; it goes on below in the reloaded scene.
      e.loadScene("Game");
      if (!frame()) return false;
    }
    // A tap that opened the pause panel is answered by the next action: mostly Resume,
    // sometimes a new match (asked, then confirmed or kept) or leaving.
    if (e.find("Pause panel")) {
      static const char* const kAnswers[8] = {"Button resume", "Button resume", "Button resume",  "Button resume",
                                              "Button resume", "Button resume", "Button restart", "Button leave"};
      // While the confirm text is there, an odd a keeps the match and an even a starts a new one.
      // Otherwise six of eight values resume: a = 14 gives 14 % 8 = 6, "Button restart".
      const char* answer =
          e.find("Text confirm") ? (a.a % 2 ? "Button confirm keep" : "Button confirm new") : kAnswers[a.a % 8];
      if (GameObject* b = e.find(answer)) e.press(b);
      return frame();
    }
    switch (a.op) {
      case Op::TouchCell: {
        // Here x is the low part of the number: a = 75 gives x = 3 and y = 9 % 8 = 1.
        Vec3 p = rules::cellToPosition({a.a % 8, (a.a / 8) % 8}, 0);
        // Shifts x by -0.32 to 0.28, and y by the same amount up, down or not at all. With b = 37
        // the nudge is (5 - 8) * 0.04 = -0.12 and the y factor is 1, so y moves by +0.12.
        float nudge = ((a.b % 16) - 8) * 0.04f;
        e.pointerDownWorld({p.x + nudge, p.y - nudge * ((a.b / 16) % 3 - 1)});
        return frame();
      }
      case Op::TouchCup: {
        auto cups = shownNamed("white(Clone)");
        // The empty test also guards the modulo, which would otherwise divide by zero.
        return cups.empty() || touch(cups[a.a % cups.size()]);
      }
      case Op::TouchMarker: {
        auto markers = shownNamed("green(Clone)");
        auto blue = shownNamed("blue(Clone)");
        markers.insert(markers.end(), blue.begin(), blue.end());
        return markers.empty() || touch(markers[a.a % markers.size()]);
      }
      case Op::PlayMove: return playMove(a);
      case Op::Press: {
        std::vector<GameObject*> shown;
        for (const char* n : kButtons)
          if (GameObject* b = e.find(n)) shown.push_back(b);
        if (shown.empty()) return true;
        e.press(shown[a.a % shown.size()]);
        return frame();
      }
      case Op::Hover: {
        if (a.a >= 250) {
          e.pointerLeave();
        } else {
          Vec3 p = rules::cellToPosition({a.a % 8, (a.a / 8) % 8}, 0);
          e.pointerMoveWorld({p.x, p.y});
        }
        return frame();
      }
      case Op::Wait: {
        static const double scale[4] = {0.1, 1.0, 4.0, 15.0};
        // b + 1 keeps the wait above zero; a = 1, b = 127 waits 1.0 * 128 / 256 = 0.5 s, and the
        // longest wait is 15 s.
        return advance(scale[a.a % 4] * (a.b + 1) / 256.0);
      }
      case Op::CanvasTap: e.pointerDownCanvas({a.a * (kCanvasW / 255.0f), a.b * (kCanvasH / 255.0f)}); return frame();
      case Op::WaitForTurn:
        // 600 steps of 0.1 s make the minute's limit. Running out of it is not a failure; the next
        // action simply follows.
        for (int i = 0; i < 600 && !personMayAct(); ++i)
          if (!advance(0.1)) return false;
        return true;
      case Op::Count: break;
    }
    return true;
  }

  // A person's move: cancel a stale selection, select a cup the seat may move, touch the
  // marker that goes furthest (or, for large b, another one).
  bool playMove(const Action& a) {
    const int turn = currentMatch().seatToMove;
    if (turn::boardLocked(currentMatch()) || turn < 1 || turn > 4) return true;
    if (auto blue = shownNamed("blue(Clone)"); !blue.empty())
      if (!touch(blue[0])) return false;
    auto cells = invariants::movableCells(turn);
    if (cells.empty()) return true;
    // A movable cell is packed as x * 8 + y, so 26 is x = 3, y = 2. This is the other way round
    // from TouchCell, where x is the remainder.
    int cell = cells[a.a % cells.size()];
    GameObject* cup = nullptr;
    for (GameObject* c : shownNamed("white(Clone)"))
      if (rules::positionToCell(c->position()) == Cell{cell / 8, cell % 8}) cup = c;
    // No cup on that cell skips the move and returns true; a cup whose touch broke an invariant
    // returns false.
    if (!cup || !touch(cup)) return cup == nullptr;
    auto markers = shownNamed("green(Clone)");
    if (markers.empty()) return true;
    GameObject* pick = markers[a.b % markers.size()];
    // 160 of the 256 values of b take the marker with the most progress, the first one on a tie.
    // The rest keep the pick above: b = 200 with three markers takes index 2.
    if (a.b < 160) {
      int best = -1;
      for (GameObject* m : markers) {
        Cell c = rules::positionToCell(m->position());
        if (int p = progressOf(turn, c.x, c.y); p > best) best = p, pick = m;
      }
    }
    return touch(pick);
  }

  const Input& in_;
  RunOptions opt_;
  // Must stay declared before step_, which is constructed from it; members are built in
  // declaration order.
  headless::Driver d_;
  invariants::Stepper step_;
  Outcome out_;
  std::uint64_t turnSerial_ = 0;
  bool wasWon_ = false;
};

const char* opName(Op op) {
  switch (op) {
    case Op::TouchCell: return "touch-cell";
    case Op::TouchCup: return "touch-cup";
    case Op::TouchMarker: return "touch-marker";
    case Op::PlayMove: return "play-move";
    case Op::Press: return "press";
    case Op::Hover: return "hover";
    case Op::Wait: return "wait";
    case Op::CanvasTap: return "canvas-tap";
    case Op::WaitForTurn: return "wait-for-turn";
    case Op::Count: break;
  }
  return "?";
}

}  // namespace

// Accepts any bytes: missing header bytes read as 0, and one or two bytes left over at the end are
// dropped. Empty input gives layout 1, one cup, four humans and no actions.
Input decode(const std::uint8_t* data, std::size_t size) {
  Input in;
  auto at = [&](std::size_t i) -> std::uint8_t { return i < size ? data[i] : 0; };
  in.config.layout = at(0) % 3 + 1;
  in.config.cups = at(1) % 2 + 1;
  // People in two of five seats; of the last fifth, every other byte plays Expert rather than
  // Hard (so the inputs from before the Expert came play as they did, Hard or Expert).
  static const int mindOf[5] = {0, 0, 1, 2, 3};
  for (int p = 0; p < 4; ++p) {
    const int b = at(2 + p);
    // b = 9 has remainder 4 and quotient 1, so it plays Expert; b = 4 has quotient 0 and plays
    // level 3.
    in.config.minds[p] = b % 5 == 4 && b / 5 % 2 == 1 ? kExpert : mindOf[b % 5];
  }
  for (int p = 0; p < 4; ++p) in.config.colors[p] = at(6 + p) % 13;
  // Low byte first, as encode() writes it. The casts come before the shifts because a plain byte
  // would be promoted to signed int.
  in.config.drawSeed = static_cast<std::uint32_t>(at(10)) | static_cast<std::uint32_t>(at(11)) << 8 |
                       static_cast<std::uint32_t>(at(12)) << 16 | static_cast<std::uint32_t>(at(13)) << 24;
  for (std::size_t i = kHeaderBytes; i + 3 <= size; i += 3)
    in.actions.push_back(
        Action{static_cast<Op>(data[i] % static_cast<std::uint8_t>(Op::Count)), data[i + 1], data[i + 2]});
  return in;
}

// Decoding the result gives back the same Input when its values lie in decode()'s ranges. The
// bytes themselves may differ from those first decoded: layout byte 5 comes back as 2.
std::vector<std::uint8_t> encode(const Input& in) {
  std::vector<std::uint8_t> out(kHeaderBytes);
  // One byte per mind that decode() maps back to it, such as 9 for Expert. Change it together with
  // decode()'s table.
  static const std::uint8_t byMind[kExpert + 1] = {0, 2, 3, 4, 9};
  out[0] = static_cast<std::uint8_t>(in.config.layout - 1);
  out[1] = static_cast<std::uint8_t>(in.config.cups - 1);
  for (int p = 0; p < 4; ++p) {
    const int mind = in.config.minds[p];
    out[2 + p] = byMind[mind >= 0 && mind <= kExpert ? mind : 0];
  }
  for (int p = 0; p < 4; ++p) out[6 + p] = static_cast<std::uint8_t>(in.config.colors[p]);
  for (int i = 0; i < 4; ++i) out[10 + i] = static_cast<std::uint8_t>(in.config.drawSeed >> (8 * i));
  for (const Action& a : in.actions) {
    out.push_back(static_cast<std::uint8_t>(a.op));
    out.push_back(a.a);
    out.push_back(a.b);
  }
  return out;
}

Input generate(std::uint64_t seed, std::size_t maxActions) {
  std::mt19937_64 g(seed);
  auto byte = [&] { return static_cast<std::uint8_t>(g() & 0xff); };
  std::vector<std::uint8_t> bytes(kHeaderBytes);
  // The order of the draws is what a seed means: header, action count, then op, a and b for each
  // action. Reordering them changes the input behind each seed.
  for (auto& b : bytes) b = byte();
  // Weights per op, in the order of Op: mostly moves and waits, so matches get to an end.
  static const int weight[] = {5, 7, 7, 30, 12, 4, 24, 4, 7};
  static_assert(sizeof weight / sizeof weight[0] == static_cast<int>(Op::Count));
  std::discrete_distribution<int> pick(std::begin(weight), std::end(weight));
  // With maxActions = 600 this is 20 + g() % 581, so 20 to 600 actions; at 20 or below it is 20.
  const std::size_t n = 20 + g() % (maxActions > 20 ? maxActions - 19 : 1);
  for (std::size_t i = 0; i < n; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(pick(g)));
    bytes.push_back(byte());
    bytes.push_back(byte());
  }
  return decode(bytes.data(), bytes.size());
}

std::string describe(const Action& a) {
  return std::string(opName(a.op)) + " " + std::to_string(a.a) + " " + std::to_string(a.b);
}

std::string describe(const Input& in) {
  const Config& c = in.config;
  std::string s = "layout " + std::to_string(c.layout) + ", cups " + std::to_string(c.cups) + ", minds";
  for (int m : c.minds) (s += ' ') += std::to_string(m);
  s += ", colours";
  for (int v : c.colors) (s += ' ') += std::to_string(v);
  s += ", draw seed " + std::to_string(c.drawSeed) + ", " + std::to_string(in.actions.size()) + " actions\n";
  // Numbered from 0 like Outcome::failedAt, so the action that broke can be found in the list.
  for (std::size_t i = 0; i < in.actions.size(); ++i)
    s += "  " + std::to_string(i) + ": " + describe(in.actions[i]) + "\n";
  return s;
}

std::string toHex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::optional<std::vector<std::uint8_t>> fromHex(const std::string& hex) {
  // Empty text passes and gives an empty vector, which decode() accepts.
  if (hex.size() % 2 != 0) return std::nullopt;
  auto val = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = val(hex[i]), lo = val(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return out;
}

Outcome run(const Input& in, const RunOptions& options) { return Runner(in, options).go(); }

std::string faultKind(const std::string& fault) {
  // Without a line break find() returns npos and the whole text is taken. Dropping digits makes
  // "more than 400000 frames" and "more than 2000000 frames" the same kind.
  std::string line = fault.substr(0, fault.find('\n'));
  std::string out;
  for (char ch : line)
    if (ch < '0' || ch > '9') out += ch;
  return out;
}

}  // namespace wc::fuzz
