/*
 * Sends the line to the browser's console, or to stderr with a newline added.
 */
#include "Warn.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#else
#include <cstdio>
#endif

namespace wc {

void warn(const char* line) {
#ifdef __EMSCRIPTEN__
  emscripten_console_warn(line);
#else
  std::fprintf(stderr, "%s\n", line);
#endif
}

}  // namespace wc
