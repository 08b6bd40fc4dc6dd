// Local equivalence tool: a per-frame digest of everything a player or a scenario can observe.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/Headless.h"
#include "scenes/Program.h"

namespace wc::trace {

namespace {
// Opened on the first call and kept for the whole process, emptying an existing file. If WC_TRACE
// is unset or the file cannot be opened, this stays null and both frame() and marker() do nothing.
std::FILE* out() {
  static std::FILE* f = [] {
    const char* p = std::getenv("WC_TRACE");
    return p ? std::fopen(p, "w") : nullptr;
  }();
  return f;
}
std::string col(const Color& c) {
  char b[64];
  // Four significant digits hide tiny float differences: 0.123456 is written as 0.1235.
  std::snprintf(b, sizeof b, "%.4g,%.4g,%.4g,%.4g", c.r, c.g, c.b, c.a);
  return b;
}
std::string describe(const GameObject& o) {
  char b[160];
  // Cut off at 159 characters if the name and tag are long; sprites and texts are appended to the
  // string below and are not cut.
  std::snprintf(b, sizeof b, "%s|%s|%.5g,%.5g,%.5g|r%.4g", o.name().c_str(), o.tag().c_str(), o.position().x,
                o.position().y, o.position().z, o.rotation());
  std::string s = b;
  if (auto* r = o.get<SpriteRenderer>()) s += "|S" + r->sprite() + "," + col(r->color()) + (r->enabled() ? "" : ",off");
  if (auto* i = o.get<Image>()) s += "|I" + i->sprite() + "," + col(i->color()) + (i->enabled() ? "" : ",off");
  if (auto* t = o.get<Text>()) s += "|T" + t->text() + (t->enabled() ? "" : ",off");
  const DrawShift d = engine().drawShift(o);
  char e[96];
  std::snprintf(e, sizeof e, "|d%.4g,%.4g,%.4g", d.offset.x, d.offset.y, d.scale);
  s += e;
  return s;
}
}  // namespace

void frame(const headless::Driver& drv, const Match& m, const MatchOptions& o, bool locked, bool skip) {
  std::FILE* f = out();
  if (!f) return;
  std::string s = "scene " + engine().sceneName();
  // The clock is part of the text, so the comparison with the last record drops only repeats at
  // the same instant.
  s += " t" + std::to_string(drv.clock.now);
  s += " seat " + std::to_string(m.seatToMove);
  for (int i = 1; i <= 4; ++i) s += " so" + std::to_string(m.turnsToSitOut[i]);
  s += " last " + std::to_string(m.lastMove.from.x) + std::to_string(m.lastMove.from.y) +
       std::to_string(m.lastMove.to.x) + std::to_string(m.lastMove.to.y) + "," + std::to_string(m.lastMove.cup) +
       "," + std::to_string(m.lastMove.mover);
  s += " f" + std::to_string(m.won) + std::to_string(m.noWinner) + std::to_string(m.moveOpen) +
       std::to_string(m.advanced) + std::to_string(locked) + std::to_string(skip) +
       std::to_string(m.computerChallenges) + std::to_string(m.challengeChecked) + " ch" +
       std::to_string(m.challengerSeat) + " un" + std::to_string(m.turnsWithoutMove);
  if (m.plannedMove)
    s += " pl" + std::to_string(m.plannedMove->from.x) + std::to_string(m.plannedMove->from.y) +
         std::to_string(m.plannedMove->to.x) + std::to_string(m.plannedMove->to.y);
  s += "\nboard";
  // -1 stands for the real board, 0 to 4 for the knowledge grids. Cells are written row by row,
  // though the grid is indexed x first.
  for (int l = -1; l <= 4; ++l) {
    const Grid& g = l < 0 ? m.board : m.knowledge[l];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) s += " " + std::to_string(g[x][y]);
    s += " |";
  }
  // Sounds and pulses enter as running totals, not by their content.
  s += "\nsounds " + std::to_string(drv.sound.played.size()) + " vib " + std::to_string(drv.vibrator.pulses.size()) +
       " draws " + std::to_string(drv.random.drawn) + " paused " + std::to_string(engine().scenePaused());
  std::vector<std::string> objs;
  engine().forEachShown([&](GameObject& g) {
    if (!g.removing && g.name() != "Match script") objs.push_back(describe(g));
  });
  // Sorted so that the order in which the engine visits objects does not affect the digest.
  std::sort(objs.begin(), objs.end());
  for (auto& d : objs) s += "\n  " + d;
  static std::string last;
  if (s == last) return;
  last = s;
  static const bool full = std::getenv("WC_TRACE_FULL") != nullptr;
  if (full) {
    std::fprintf(f, "== t=%lld\n%s\n", static_cast<long long>(drv.clock.now), s.c_str());
  } else {
    // Hashes in the style of FNV-1a: xor a byte in, then multiply, wrapping at 64 bits. Reading
    // unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    std::fprintf(f, "%lld %016llx\n", static_cast<long long>(drv.clock.now), static_cast<unsigned long long>(h));
  }
}

void marker(const char* text) {
  // Written straight to the file without touching the last record, so a marker does not affect
  // which frames are dropped as repeats.
  if (std::FILE* f = out()) std::fprintf(f, "#### %s\n", text);
}

}  // namespace wc::trace
