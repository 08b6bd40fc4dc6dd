#pragma once

namespace wc {

// Tells whoever runs the program of a problem the game plays on through, as one line: on
// stderr, and in the browser on its console as a warning (where stderr would go). The page
// writes it without the C library's streams, which it would otherwise have to load.
void warn(const char* line);

}  // namespace wc
