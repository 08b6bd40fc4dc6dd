#pragma once
// Where the desktop game keeps its files, each kind where a desktop expects it: the
// preferences in "whosecup" under the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), the saved match (and whatever else the game keeps of its play) in "whosecup"
// under the user's state folder ($XDG_STATE_HOME, else ~/.local/state). Files that earlier
// versions kept in the data folder ($XDG_DATA_HOME, else ~/.local/share: "whosecup", and
// before that "WhoseCup/WhoseCup") move over once, unchanged, through the safe file path.
#include <optional>
#include <string>

#include "SafeFile.h"

namespace wc::datafolder {

enum class Kind { Config, State, OldData };

// The user's base folder of that kind from the environment: the XDG variable when it holds
// an absolute path, else HOME's default below it. nullopt, with `why` saying what is wrong
// with HOME (not set, empty, not absolute), when neither gives an absolute path.
std::optional<std::string> base(Kind kind, std::string& why);

// Makes `<base>/whosecup/` (mode 0700) and any missing folder above it. The folder, with a
// trailing '/', or nullopt with `why` naming the first folder that could not be made and why.
std::optional<std::string> make(const std::string& base, std::string& why);

// The preferences' folder, made, with the old preferences file moved in. nullopt when there
// is none; why is said once a process on stderr.
std::optional<std::string> configFolder();

// The folder for what the game keeps of its play (the saved match), made, with the old saved
// match moved in. nullopt when there is none; why is said once a process on stderr.
std::optional<std::string> stateFolder();

}  // namespace wc::datafolder
