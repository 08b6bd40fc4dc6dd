#pragma once
// The challenge panel's objects as the match lays them out, at any place and scale: the
// match builds it full size over its board, the rules pages build smaller pictures of it.
#include <functional>

#include "platform/Engine.h"

namespace wc::art {

// Where a design drawn on the match's canvas goes: its point (540, 1010), the board's
// middle, lands on `at`, and every length is multiplied by `scale`.
struct Placement {
  Vec2 at{540, 1010};
  float scale = 1;
  float x(float v) const { return at.x + (v - 540) * scale; }
  float y(float v) const { return at.y + (v - 1010) * scale; }
  float len(float v) const { return v * scale; }
};

struct PanelObjects {
  GameObject* bg;  // "Challenge bg"
  // Each swatch ("color D", ...) has a hidden child "<swatch name> shape" for its player's shape.
  GameObject* moverSwatch;
  GameObject* challengerSwatch;
  GameObject* optionFrame[3];
  GameObject* optionSwatch[3];
  GameObject* optionButton[3];
  GameObject* unavailable[3];  // over an option a person may not pick; hidden at first
  GameObject* pickText;
  GameObject* ownerFrame;
  GameObject* ownerSwatch;
  GameObject* ownerText;
  GameObject* loserText;
  GameObject* cancelledText;
  GameObject* cancelButton;
  GameObject* confirmButton;
};

// What the panel's buttons call; without it they are pictures only and take no touch.
struct PanelCalls {
  std::function<void(int)> pick;  // option 1 to 3
  std::function<void()> cancel;
  std::function<void()> confirm;
};

PanelObjects addChallengePanelObjects(Scene& s, const Placement& at, const PanelCalls* calls);

}  // namespace wc::art
