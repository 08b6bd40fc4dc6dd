#pragma once
#include <vector>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class MatchSetup;
class MoveShow;

// On each target marker: a touch carries out the move of the selected cup to its cell.
class MoveTarget : public ComponentOf<MoveTarget> {
 public:
  MoveTarget(Match& m, const MatchOptions& o) : match_(m), options_(o) {}

  GameObject* discTemplate = nullptr;  // the coloured disc, tag "color"
  GameObject* waitTemplate = nullptr;  // the wait object that passes the turn on
  MatchSetup* setup = nullptr;         // for the challenge button
  MoveShow* show = nullptr;            // draws the move
  std::vector<Cell> path;              // how the reach search found this target
  static constexpr const char* kIdleSprite = "marker_green";
  static constexpr const char* kHoverSprite = "marker_red";  // under the pointer

  void start() override;
  void onPointerDown() override;
  void onPointerEnter() override;
  void onPointerExit() override;

 private:
  Match& match_;
  const MatchOptions& options_;
  SpriteRenderer* spriteRenderer_ = nullptr;
};

}  // namespace wc
