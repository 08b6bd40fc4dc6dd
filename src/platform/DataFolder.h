#pragma once
// Where the desktop game keeps its files: "whosecup" in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share). Files that earlier versions kept two folders
// deeper ("WhoseCup/WhoseCup") move over once, unchanged, so an answer already given stays.
#include <optional>
#include <string>

#include "SafeFile.h"

namespace wc::datafolder {

// The base data folder from the environment; nullopt when neither variable helps.
std::optional<std::string> base();

// Makes `<base>/whosecup/` (mode 0700) and moves the old files into it. The folder, with a
// trailing '/', or nullopt when it cannot be made; problems go to `complaints`.
std::optional<std::string> prepare(const std::string& base, safefile::Complaints& complaints);

}  // namespace wc::datafolder
