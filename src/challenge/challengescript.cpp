#include "challenge/challengescript.h"

#include "core/SetBoardscript.h"

namespace wc {

void SetBoardscript::move_challenge() {}

void challengescript::Start() {}
void challengescript::setup() {}
void challengescript::A() {}
void challengescript::B() {}
void challengescript::C() {}
void challengescript::challenged() {}
void challengescript::caneled() {}
Sequence challengescript::challenge_done() { co_return; }

}  // namespace wc
