#pragma once
// What the desktop game needs from its system before a window opens: its art and two font
// faces. Looked up and loaded first, so a broken install says what is missing or damaged
// instead of showing an empty board with blank buttons.
#include <optional>
#include <string>

namespace wc::desktop {

struct FontFiles {
  std::string regular, bold;  // regular empty when no font was found
};

struct GameData {
  std::string artDir;
  FontFiles fonts;
};

// The system's sans-serif face, regular and bold (the bold one falls back to the regular).
FontFiles findFonts();

// The folder holding every art file: $WHOSECUP_DATA_DIR when set, else the one installed
// beside the program, else the copy a build tree keeps beside it. Empty, with `why` set to a
// one-line reason, when none does.
std::string findArtDir(std::string& why);

// Both, each file loaded once to be sure it can be drawn, or nothing with `why` set to a
// one-line reason naming the file that is missing or does not load.
std::optional<GameData> findGameData(std::string& why);

// Whether a window could show anywhere: a video driver asked for by SDL_VIDEODRIVER, an X11
// display or a Wayland socket. False, with `why` set, when there is none, so SDL does not
// quietly fall back to drawing off-screen.
bool displayAvailable(std::string& why);

// The display a window was to open on, as the environment names it ("DISPLAY=:1"), for a
// message saying it could not be reached.
std::string namedDisplay();

}  // namespace wc::desktop
