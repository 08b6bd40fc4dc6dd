#pragma once
// The keys the game reads, whatever keyboard or page they come from. Each backend turns its
// own key events into these; Esc and a device's Back stay the engine's Back event.
#include <cstdint>

namespace wc {

enum class Key : std::uint8_t {
  Left,
  Right,
  Up,
  Down,
  Enter,
  Space,
  Tab,
  ShiftTab,
  Backspace,
  C,
  P,
  One,
  Two,
  Three,
  Four,
};

}  // namespace wc
