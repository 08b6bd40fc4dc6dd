#include "core/SavedMatch.h"

#include "platform/Engine.h"

namespace wc::savedmatch {

namespace {
// Services without a save store (some tests set their own) keep nothing.
SaveStore* saves() { return engine().services().saves; }

// The record this process last put in the store or went on from: another copy of the game
// may have saved its own match since, which is not this copy's to remove. A new process
// (the scenario runner's restart) holds none.
std::optional<std::string>& held() {
  static std::optional<std::string> record;
  static const bool resets = (engine().onProcessReset("held saved match", [] { record.reset(); }), true);
  (void)resets;
  return record;
}
}  // namespace

void store(const MatchOptions& o, const Match& m) {
  SaveStore* s = saves();
  if (!s) return;
  std::string record = matchrecord::write(o, m);
  if (s->save(record)) held() = std::move(record);
}

void forget() {
  SaveStore* s = saves();
  std::optional<std::string>& mine = held();
  if (!s || !mine) return;
  // Only the record this copy holds: compared as written, and as read back (a record the
  // copy went on from may be spelt differently but stand for the same match).
  if (const std::optional<std::string> bytes = s->load(); bytes && *bytes != *mine) {
    std::string why;
    const std::optional<matchrecord::Saved> there = matchrecord::read(*bytes, why);
    if (!there || matchrecord::write(there->options, there->match) != *mine) return;
  }
  s->clear();
  mine.reset();
}

std::optional<matchrecord::Saved> recall() {
  SaveStore* s = saves();
  return s ? recall(*s) : std::nullopt;
}

std::optional<matchrecord::Saved> recall(SaveStore& store) {
  const std::optional<std::string> bytes = store.load();
  if (!bytes) return std::nullopt;
  std::string why;
  std::optional<matchrecord::Saved> saved = matchrecord::read(*bytes, why);
  if (!saved) {
    warn(("whosecup: the saved match was ignored and removed (" + why + ")").c_str());
    store.clear();
  }
  return saved;
}

void adopt(const matchrecord::Saved& saved, MatchOptions& o, Match& m) {
  o = saved.options;
  m = saved.match;
  held() = matchrecord::write(o, m);
  m.restored = true;
}

}  // namespace wc::savedmatch
