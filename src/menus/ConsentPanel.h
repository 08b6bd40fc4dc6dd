#pragma once
#include "platform/Engine.h"

namespace wc {

// The tracking-consent panel: asked until answered, the answer kept on the device.
class ConsentPanel : public ComponentOf<ConsentPanel> {
 public:
  GameObject* panel = nullptr;
  void start() override;
  void allow();
  void refuse();
  void open();

 private:
  void answer(bool granted, int stored);
};

}  // namespace wc
