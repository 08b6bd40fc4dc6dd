#pragma once
// Which touches from a real screen reach the game. One finger at a time: a second finger
// that goes down while another is down presses nothing. And a tap presses no button for a
// moment after the shown buttons changed, so the second tap of a double tap does not land
// on whatever the next screen has under the finger.
#include <cstdint>
#include <optional>
#include <vector>

namespace wc {

class TapGuard {
 public:
  static constexpr std::int64_t kSettleMicros = 300000;
  static constexpr int kMouse = -1;  // the mouse is one pointer, never a second finger

  // A pointer went down; false if another finger is down already. The same finger
  // reported down again was lifted without our hearing of it.
  bool down(int pointer);
  void up(int pointer);
  void lost() { fingers_.clear(); }  // every finger counts as lifted (focus lost)

  // The shown buttons, as a signature, at engine time `now`. A change starts the settle
  // time again, but the first screen has nothing before it to carry a tap over.
  void buttonsShown(std::uint64_t signature, std::int64_t now);
  // Whether a tap that went down at `at` may press a button.
  bool settled(std::int64_t at) const { return !changedAt_ || at - *changedAt_ >= kSettleMicros; }
  void reset();

 private:
  std::vector<int> fingers_;
  bool seen_ = false;
  std::uint64_t signature_ = 0;
  std::optional<std::int64_t> changedAt_;
};

}  // namespace wc
