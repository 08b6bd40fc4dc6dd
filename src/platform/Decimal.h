#pragma once
#include <string>

namespace wc {

// An integer written out in decimal, as std::to_string writes it; the library's version
// brings a table and helpers the browser page would load for the game's few small numbers.
inline std::string decimal(int n) {
  char digits[12];
  char* p = digits + sizeof digits;
  unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do *--p = static_cast<char>('0' + u % 10);
  while ((u /= 10) != 0);
  if (n < 0) *--p = '-';
  return std::string(p, digits + sizeof digits);
}

}  // namespace wc
