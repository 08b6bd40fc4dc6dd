#pragma once
// The hint line under the board ("Text hint"): why a touch did nothing, or what a turn or
// a challenge came to, for two seconds; a newer hint replaces an older one. It explains,
// it never decides: the turn machine says what to show.
#include <cstdint>

#include "platform/Engine.h"

namespace wc {

class HintLine : public ComponentOf<HintLine> {
 public:
  static constexpr double kSeconds = 2.0;

  void start() override;
  void show(const char* text);

 private:
  Sequence clearLater(std::uint64_t shown);

  Text* text_ = nullptr;
  std::uint64_t shown_ = 0;  // counts hints, so only the newest one's time clears the line
};

}  // namespace wc
