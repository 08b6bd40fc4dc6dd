#pragma once
// The interrupted match in the engine's save store: written at the start of a match, after
// every move and verdict and at every turn start, removed when the match ends or is left,
// and read back for "Continue match". A record that cannot be read back whole is removed
// with one line on stderr.
#include <optional>

#include "core/MatchRecord.h"
#include "platform/Services.h"

namespace wc::savedmatch {

void store(const MatchOptions& o, const Match& m);
void forget();
// The saved match if there is one that can go on; a refused record is removed.
std::optional<matchrecord::Saved> recall();
// The same from a given store (the program's own, before the engine has its services).
std::optional<matchrecord::Saved> recall(SaveStore& store);
// Puts the saved match (from recall) into the program's options and match, marked to be
// set out as it stands when the game scene starts.
void adopt(const matchrecord::Saved& saved, MatchOptions& o, Match& m);

}  // namespace wc::savedmatch
