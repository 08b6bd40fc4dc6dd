#pragma once
// The server's secrets and names: join tokens of 128 random bits from the system's random
// device, the digest the server keeps of each in their place, and room codes.
#include <string>
#include <string_view>

namespace wc::online::tokens {

// 32 hex digits of the system's randomness.
std::string newToken();
// The SHA-1 of a token in hex: what a room keeps, so its record never holds a token.
std::string digest(std::string_view token);
// Whether two digests are equal, in a time that does not depend on where they differ.
bool same(std::string_view a, std::string_view b);
// A room code: kCodeLength letters of kCodeAlphabet, from the random device.
std::string newRoomCode();
// A code as a person typed it, upper-cased; empty when it cannot be one.
std::string normalCode(std::string_view typed);

}  // namespace wc::online::tokens
