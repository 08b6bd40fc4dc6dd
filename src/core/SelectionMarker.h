#pragma once

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

// On the selection marker: a touch cancels the selection; it lights up under the pointer.
class SelectionMarker : public ComponentOf<SelectionMarker> {
 public:
  explicit SelectionMarker(const Match& m) : match_(m) {}

  static constexpr const char* kIdleSprite = "marker_blue";
  static constexpr const char* kHoverSprite = "marker_red";  // under the pointer

  void start() override;
  void onPointerDown() override;
  void onPointerEnter() override;
  void onPointerExit() override;

  // Ends the selection: the selected cup is tagged "unclicked" again and the selection
  // marker and every target marker are removed. Also used when the challenge panel opens.
  static void cancelSelection();

 private:
  const Match& match_;
  SpriteRenderer* spriteRenderer_ = nullptr;
};

}  // namespace wc
