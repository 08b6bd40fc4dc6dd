#pragma once
// Whether this program plays online itself. The page's first program leaves online play out
// (the protocol and the online screens would double what a first visit loads): it hands over
// to the page's other program, which has all of it, as online play is opened.
namespace wc {
bool onlinePlayHere();
}
