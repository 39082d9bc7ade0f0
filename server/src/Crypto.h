#pragma once
// Random ids and password hashes (libsodium). Passwords are stored only as
// crypto_pwhash_str hashes; the cost is a setting (sodium's interactive limits by default).
#include <cstddef>
#include <cstdint>
#include <string>

namespace devserver {

struct HashCost {
    std::uint64_t opsLimit;  // passes over memory
    std::size_t memLimit;    // bytes
    static HashCost interactive();
    static HashCost minimal();  // for tests: fast and small
};

// Initialises libsodium once; throws when it cannot.
void initCrypto();
// URL-path-safe random text: `bytes` random bytes as unpadded base64url.
std::string randomToken(std::size_t bytes);
// Uniform random integer in [0, bound).
std::uint32_t randomBelow(std::uint32_t bound);
std::string hashPassword(const std::string& secret, const HashCost& cost);
bool verifyPassword(const std::string& hash, const std::string& secret);
// Hex SHA-256 of a text (keys of the reply cache).
std::string sha256Hex(const std::string& text);

}  // namespace devserver
