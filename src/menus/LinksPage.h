#pragma once
#include "platform/Engine.h"

namespace wc {

// The links page: each button hands one address (a build setting) to the system.
class LinksPage : public ComponentOf<LinksPage> {
 public:
  void tolvane();
  void merrowind();
  void facebook();
  void instagram();
  void twitter();
  void youtube();
  void site();
};

}  // namespace wc
