#include "ai/AIscript.h"

namespace wc {

void AIscript::AI() {}
void AIscript::AI_check() {}

void AIscript::resetStatics() {
  for (int& v : move) v = 0;
  call = false;
  AI_challage = 0;
  AI_checked = false;
}

}  // namespace wc
