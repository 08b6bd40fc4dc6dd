#pragma once
// Where the game's window opens: the size and place the player last left it at, if that
// still fits one of the screens, else the largest 9:16 size not above 540×960 that fits the
// first screen's usable area (without its panels and docks), centred there. Never off a
// screen: a remembered window is moved (and, if it must, shrunk) onto the screen it was on,
// or onto the first one when that screen has gone.
#include <optional>
#include <vector>

namespace wc::desktop {

struct WindowBox {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WindowBox&, const WindowBox&) = default;
};

// The window manager's frame round the window's inside: title bar and edges, in points.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr int kWindowW = 540;  // the largest first size, portrait like a phone
inline constexpr int kWindowH = 960;
inline constexpr int kWindowMin = 180;  // the smallest the window may be made

// The window's inside (SDL's position and size) for screens whose usable areas are `usable`
// (the first is the main one), the window left at `remembered` last time, and `frame`.
WindowBox placeWindow(const std::vector<WindowBox>& usable, const std::optional<WindowBox>& remembered,
                      const WindowFrame& frame = {});

// The pref's four numbers (width, height, left, top) as a box, when they make one.
std::optional<WindowBox> windowFromPref(const std::vector<int>& values);
std::vector<int> windowToPref(const WindowBox& b);

}  // namespace wc::desktop
