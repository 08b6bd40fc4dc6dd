#pragma once
// The libraries SDL loads for the display and the sound print their own lines on stderr
// when they cannot do their work (eight from ALSA without a sound card, one from Wayland's
// client library without XDG_RUNTIME_DIR): noise to a player, who gets one line of the
// game's own that says what failed. While one of these lives, stderr goes nowhere, unless
// WHOSECUP_DEBUG is set to something other than 0.
namespace wc::desktop {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // the real stderr, put back at the end
};

// Whether WHOSECUP_DEBUG asks for the libraries' own lines.
bool libraryLinesWanted();

}  // namespace wc::desktop
