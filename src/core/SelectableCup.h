#pragma once
#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

class HintLine;

// On every cup: a touch selects the cup and shows where it can go.
class SelectableCup : public ComponentOf<SelectableCup> {
 public:
  explicit SelectableCup(Match& m) : match_(m) {}

  GameObject* markerTemplate = nullptr;  // the selection marker, copies "blue(Clone)"
  GameObject* targetTemplate = nullptr;  // the target marker, tag "green"
  HintLine* hint = nullptr;              // explains a touch that does nothing

  void onPointerDown() override;

 private:
  Match& match_;
};

}  // namespace wc
