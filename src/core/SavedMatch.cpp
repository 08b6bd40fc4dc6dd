/*
 * Carries a match between the program and the save store, with matchrecord turning it into bytes
 * and back. Without a store, saving and forgetting do nothing and recall finds nothing.
 */
#include "core/SavedMatch.h"

#include "platform/Engine.h"

namespace wc::savedmatch {

namespace {
// Services without a save store (some tests set their own) keep nothing.
SaveStore* saves() { return engine().services().saves; }
}  // namespace

void store(const MatchOptions& o, const Match& m) {
  if (SaveStore* s = saves()) s->save(matchrecord::write(o, m));
}

void forget() {
  if (SaveStore* s = saves()) s->clear();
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
  // Set after the copy, which would otherwise overwrite the flag with the saved one.
  m.restored = true;
}

}  // namespace wc::savedmatch
