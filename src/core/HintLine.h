#pragma once
// The hint line under the board ("Text hint"): why a touch did nothing, or what a turn or
// a challenge came to, for two seconds; a newer hint replaces an older one. It explains,
// it never decides: every touch still does exactly what the rules let it do.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

namespace hint {
inline constexpr const char* kLocked = "This cup is home and locked";
inline constexpr const char* kRevealedFirst = "A revealed cup must move first";
inline constexpr const char* kCountdown = "Wait: the move can still be challenged";
inline constexpr const char* kComputer = "The computer is thinking";
inline constexpr const char* kCannotMove = "This cup cannot move";
inline constexpr const char* kWait = "Wait for your turn";
inline constexpr const char* kBoxedIn = "No move left: the turn passes";
inline constexpr const char* kCalledOffUnpicked = "Challenge called off: tap your colour first";
inline constexpr const char* kCalledOff = "Challenge called off";
inline constexpr const char* kTakenBack = "The move is taken back";
}  // namespace hint

class HintLine : public ComponentOf<HintLine> {
 public:
  HintLine(const Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  static constexpr double kSeconds = 2.0;

  GameObject* panel = nullptr;  // the challenge panel: a touch on it explains nothing
  // Set by the turn sequence while "Challenge?" counts down.
  bool countdownRunning = false;

  void start() override;
  void show(const char* text);
  // A touch on the board while input is locked, on the cup at `cup` or elsewhere.
  void lockedTouch(std::optional<Cell> cup);
  // "Player N loses a turn" for the seat that lost the challenge.
  static std::string loserText(const MatchOptions& o, int seat);

 private:
  Sequence clearLater(std::uint64_t shown);

  const Match& match_;
  const MatchOptions& options_;
  Text* text_ = nullptr;
  std::uint64_t shown_ = 0;  // counts hints, so only the newest one's time clears the line
};

}  // namespace wc
