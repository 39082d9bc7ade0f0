#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Random bytes from the system's cryptographic source (libsodium), as lowercase hex:
// `bytes` bytes give 2 × `bytes` characters.
std::string randomHex(std::size_t bytes);

// Hex HMAC (libsodium crypto_auth) of `message` under a key derived from the text
// `setting` (BLAKE2b of "kestrun game service\n" + setting): what the development
// game-service stand-in signs its player ids with, and the local server checks.
std::string serviceProofHex(const std::string& setting, const std::string& message);

}  // namespace platform
