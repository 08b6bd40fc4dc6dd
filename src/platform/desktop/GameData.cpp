#include "GameData.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "BuildInfo.h"

namespace wc::desktop {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The first art file missing from `dir`, or "" if it holds them all.
std::string missingArt(const fs::path& dir) {
  for (const char* name : build::kArtFiles)
    if (!isFile(dir / name)) return name;
  return "";
}

// The file of the best installed match for the family and weight, or "" if none.
std::string matchFont(const char* family, bool bold) {
  std::string path;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
        isFile(reinterpret_cast<const char*>(file)))
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

// Why the art file does not load as the game will draw it, or "".
std::string artProblem(const fs::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return SDL_GetError();
  // A small raster: the whole file is parsed, whatever size it is drawn at later.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 16, 16);
  SDL_RWclose(rw);
  if (!s) return SDL_GetError();
  SDL_FreeSurface(s);
  return "";
}

// Why the font file does not open as a face to draw text with, or "".
std::string fontProblem(const std::string& file) {
  if (TTF_Init() != 0) return TTF_GetError();
  std::string why;
  if (TTF_Font* f = TTF_OpenFont(file.c_str(), 12))
    TTF_CloseFont(f);
  else
    why = TTF_GetError();
  TTF_Quit();
  return why;
}

}  // namespace

FontFiles findFonts() {
  // Where Debian puts the two faces; fontconfig, whose configuration takes longer to read
  // than the first picture takes to draw, is asked only when they are not there.
  const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  FontFiles f;
  if (isFile(kRegular) && isFile(kBold)) return {kRegular, kBold};
  // Only the two file names are needed, so fontconfig is let go at once.
  if (FcInit()) {
    f.regular = matchFont("DejaVu Sans", false);
    f.bold = matchFont("DejaVu Sans", true);
    FcFini();
  }
  if (f.bold.empty()) f.bold = f.regular;
  return f;
}

std::string findArtDir(std::string& why) {
  if (const char* own = std::getenv("WHOSECUP_DATA_DIR"); own && *own) {
    const std::string missing = missingArt(own);
    if (missing.empty()) return own;
    why = "WHOSECUP_DATA_DIR=" + std::string(own) + " does not hold the game's art (" + missing + " is missing)";
    return "";
  }
  std::vector<fs::path> places;
  if (char* base = SDL_GetBasePath()) {
    const fs::path program = base;
    SDL_free(base);
    places = {program / build::kDataFromProgram, program / build::kDataInBuildTree};
  }
  std::string looked;
  for (const fs::path& p : places) {
    const std::string missing = missingArt(p);
    if (missing.empty()) return p.lexically_normal().string();
    looked += (looked.empty() ? "" : " or ") + (p / missing).lexically_normal().string();
  }
  why = "cannot find the game's art (no " + (looked.empty() ? std::string("program folder") : looked) +
        "); reinstall it or set WHOSECUP_DATA_DIR to its folder";
  return "";
}

std::optional<GameData> findGameData(std::string& why) {
  GameData d;
  d.artDir = findArtDir(why);
  if (d.artDir.empty()) return std::nullopt;
  d.fonts = findFonts();
  if (d.fonts.regular.empty()) {
    why = "no font to draw text with (looked for DejaVu Sans); install fonts-dejavu-core";
    return std::nullopt;
  }
  // Each file loaded as it will be drawn, so damaged art or a damaged font is named at the
  // start instead of showing as an empty board or buttons without words.
  for (const char* name : build::kArtFiles) {
    const fs::path file = fs::path(d.artDir) / name;
    if (std::string problem = artProblem(file); !problem.empty()) {
      why = "cannot load the art file " + file.string() + " (" + problem +
            "); reinstall the game or set WHOSECUP_DATA_DIR to a folder of its art";
      return std::nullopt;
    }
  }
  for (const std::string& file : {d.fonts.regular, d.fonts.bold}) {
    if (std::string problem = fontProblem(file); !problem.empty()) {
      why = "cannot load the font " + file + " (" + problem + "); reinstall fonts-dejavu-core";
      return std::nullopt;
    }
  }
  return d;
}

std::string namedDisplay() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v)
      named += (named.empty() ? "" : " or ") + std::string(name) + "=" + v;
  return named.empty() ? "wayland-0 in XDG_RUNTIME_DIR" : named;
}

bool displayAvailable(std::string& why) {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  // Wayland's default socket, which a session may leave unnamed.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ec;
    if (fs::exists(fs::path(runtime) / "wayland-0", ec)) return true;
  }
  why = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return false;
}

}  // namespace wc::desktop
