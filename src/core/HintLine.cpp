/*
 * Puts a hint on the line and times its removal; timer 1 finding shown_ at 2 leaves the newer
 * text.
 */
#include "core/HintLine.h"

namespace wc {

void HintLine::start() {
  text_ = gameObject()->get<Text>();
  if (text_) text_->setText("");
}

void HintLine::show(const char* text) {
  if (!text_) return;
  text_->setText(text);
  startSequence(clearLater(++shown_));
}

Sequence HintLine::clearLater(std::uint64_t shown) {
  co_await wait(kSeconds);
  if (shown == shown_ && text_) text_->setText("");
}

}  // namespace wc
