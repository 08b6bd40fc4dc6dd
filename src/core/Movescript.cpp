#include "core/Movescript.h"

namespace wc {

void Movescript::OnMouseDown() {}

void Movescript::resetStatics() { pause = true; }

}  // namespace wc
