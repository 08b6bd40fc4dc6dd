#include "core/Changingscript.h"

namespace wc {

void Changingscript::Start() {}
Sequence Changingscript::winner() { co_return; }
Sequence Changingscript::challenge_wait() { co_return; }
Sequence Changingscript::lost_turn() { co_return; }

}  // namespace wc
