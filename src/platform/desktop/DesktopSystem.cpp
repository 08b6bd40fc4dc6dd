/*
 * Carries out the game's requests to the desktop through SDL, the system clock and the locale
 * variables of the environment.
 */
#include "DesktopSystem.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

namespace wc::desktop {

void DesktopSystem::openURL(const std::string& url) { SDL_OpenURL(url.c_str()); }

void DesktopSystem::applySleep() {
  const auto awake = sleep_.keepAwake();
  // No answer leaves the screen saver as it is; a wish SDL already meets makes no call, so this
  // can run every frame.
  if (!awake || *awake == !SDL_IsScreenSaverEnabled()) return;
  if (*awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

double DesktopSystem::utcMillis() {
  using namespace std::chrono;
  // Counted in microseconds so the result keeps a fraction: 1500 becomes 1.5 ms.
  const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<double>(us) / 1000.0;
}

}  // namespace wc::desktop

namespace wc::desktop {

std::vector<std::string> DesktopSystem::languages() {
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string locale = env("LC_ALL");
  // An empty variable counts as unset, since `env` returns "" for both.
  if (locale.empty()) locale = env("LC_MESSAGES");
  if (locale.empty()) locale = env("LANG");
  // The C locale speaks English, whatever LANGUAGE says (as gettext has it).
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {"C"};
  std::vector<std::string> out;
  const std::string list = env("LANGUAGE");
  // Empty items are skipped: "de::fr" with locale de_DE gives de, fr, de_DE.
  for (std::size_t from = 0; from < list.size();) {
    const std::size_t colon = list.find(':', from);
    const std::string item = list.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
    if (!item.empty()) out.push_back(item);
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  out.push_back(locale);
  return out;
}

}  // namespace wc::desktop
