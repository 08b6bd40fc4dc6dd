#pragma once
#include "platform/Engine.h"

namespace wc {

// The tracking-consent panel: asked until answered, the answer kept on the device.
class Trackingscript : public ComponentOf<Trackingscript> {
 public:
  GameObject* panel = nullptr;
  void start() override;
  void yes();
  void no();
  void open();

 private:
  void answer(bool granted, int stored);
};

}  // namespace wc
