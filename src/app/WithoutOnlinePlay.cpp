// The page's first program plays online through the page's other program (see
// platform/OnlinePlayHere.h): with this definition, the library's own is never linked in.
#include "platform/OnlinePlayHere.h"

bool wc::onlinePlayHere() { return false; }
