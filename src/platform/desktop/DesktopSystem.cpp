/*
 * Opens links, holds off the screen saver and tells the time through SDL and the system clock.
 */
#include "DesktopSystem.h"

#include <SDL.h>

#include <chrono>

namespace wc::desktop {

void DesktopSystem::openURL(const std::string& url) { SDL_OpenURL(url.c_str()); }

void DesktopSystem::applySleep() {
  const auto awake = sleep_.keepAwake();
  // Without a wish, or with the saver already as wanted, SDL is left alone.
  if (!awake || *awake == !SDL_IsScreenSaverEnabled()) return;
  if (*awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

double DesktopSystem::utcMillis() {
  using namespace std::chrono;
  const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<double>(us) / 1000.0;
}

}  // namespace wc::desktop
