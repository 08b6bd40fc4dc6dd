#include "OnlinePlayHere.h"

// Every program but the page's first one. That program defines its own
// (src/app/WithoutOnlinePlay.cpp), so the linker never takes this one from the library there,
// and the optimiser across the whole program drops every online path it rules out.
bool wc::onlinePlayHere() { return true; }
