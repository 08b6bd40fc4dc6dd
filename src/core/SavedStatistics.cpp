/*
 * Keeps the statistics as one text in the engine's statistics store. Counting a match reads the
 * whole text, adds the match and writes everything back, so no copy is held between calls.
 */
#include "core/SavedStatistics.h"

#include "platform/Engine.h"

namespace wc::savedstatistics {

namespace {
SaveStore* store() { return engine().services().statistics; }
}  // namespace

statistics::Statistics load() {
  SaveStore* s = store();
  if (!s) return {};
  const std::optional<std::string> bytes = s->load();
  if (!bytes) return {};
  std::string why;
  if (std::optional<statistics::Statistics> read = statistics::read(*bytes, why)) return *read;
  warn(("whosecup: the statistics were unreadable and start again from nothing (" + why + ")").c_str());
  s->clear();
  return {};
}

void count(const MatchOptions& o, const Match& m) {
  SaveStore* s = store();
  if (!s) return;
  // Goes through load, so an unreadable text is cleared first and this match is then counted onto
  // empty statistics.
  statistics::Statistics now = load();
  statistics::count(now, o, m);
  s->save(statistics::write(now));
}

void reset() {
  if (SaveStore* s = store()) s->clear();
}

}  // namespace wc::savedstatistics
