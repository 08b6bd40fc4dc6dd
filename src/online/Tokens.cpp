/*
 * Tokens and room codes draw on one shared random device, while a digest depends on its token
 * alone, so a token can be checked by hashing it again and comparing digests.
 */
#include "online/Tokens.h"

#include <boost/uuid/detail/sha1.hpp>
#include <cstdint>
#include <random>

#include "online/Protocol.h"

namespace wc::online::tokens {

namespace {
std::random_device& device() {
  static std::random_device d;  // /dev/urandom on Linux
  return d;
}
constexpr char kHex[] = "0123456789abcdef";
}  // namespace

std::string newToken() {
  std::string out;
  for (int i = 0; i < kTokenHexDigits / 8; ++i) {
    std::uint32_t bits = device()();
    // The low four bits go first, so 0x12345678 comes out as "87654321"; eight digits use all 32
    // bits.
    for (int k = 0; k < 8; ++k, bits >>= 4) out += kHex[bits & 15];
  }
  return out;
}

std::string digest(std::string_view token) {
  boost::uuids::detail::sha1 sha;
  sha.process_bytes(token.data(), token.size());
  boost::uuids::detail::sha1::digest_type words;
  sha.get_digest(words);
  std::string out;
  // Top four bits first, leading zeros kept: 0x2f gives "0000002f".
  for (std::uint32_t w : words)
    for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(w >> shift) & 15];
  return out;
}

bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // No early exit: one unequal byte, as 'a' ^ 'b' = 3, keeps diff non-zero to the end.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string newRoomCode() {
  // Both bounds are included, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, kCodeAlphabet.size() - 1);
  std::string code;
  for (int i = 0; i < kCodeLength; ++i) code += kCodeAlphabet[pick(device())];
  return code;
}

std::string normalCode(std::string_view typed) {
  if (typed.size() != static_cast<std::size_t>(kCodeLength)) return {};
  std::string code;
  for (char c : typed) {
    // Only a to z change, whatever the locale.
    const char up = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (kCodeAlphabet.find(up) == std::string_view::npos) return {};
    code += up;
  }
  return code;
}

}  // namespace wc::online::tokens
