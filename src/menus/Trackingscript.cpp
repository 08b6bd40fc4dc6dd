#include "menus/Trackingscript.h"

namespace wc {

void Trackingscript::Start() {}
void Trackingscript::yes() {}
void Trackingscript::no() {}
void Trackingscript::open() {}

}  // namespace wc
