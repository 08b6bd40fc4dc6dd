#pragma once
// What every message a client gets may hold: the documented fields and nothing else, a
// board of public characters only, an owner in the panel only at the verdict, a disc's
// colour only for a cup that ends in a goal line. An empty answer is a message that passes.
#include <string>

#include "core/Match.h"

namespace wc::online::testing {

std::string publicFault(const std::string& text);
// The same, and the board as a client sees it against the match's own (the server's truth).
std::string truthFault(const std::string& text, const Match& truth);

}  // namespace wc::online::testing
