#pragma once
// Random ids and password hashes (libsodium). Passwords are stored only as
// crypto_pwhash_str hashes; the cost is a setting (sodium's interactive limits by default).
#include <cstddef>
#include <cstdint>
#include <optional>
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
// Hex SHA-256 of a text.
std::string sha256Hex(const std::string& text);

// Stored replies of requests with an idempotency key: found by a hash of the key and
// its scope, and sealed with a key derived from the same, so that the stored text
// (which can hold a password or a session id) is readable only by whoever sent the key.
std::string replyId(const std::string& scope, const std::string& key);
std::string sealReply(const std::string& scope, const std::string& key, const std::string& text);
std::optional<std::string> openReply(const std::string& scope, const std::string& key, const std::string& sealed);

// Proof of a game-service account: hex HMAC (crypto_auth) of the service id under a
// key derived from the shared development setting.
std::string serviceProof(const std::string& setting, const std::string& serviceId);
bool checkServiceProof(const std::string& setting, const std::string& serviceId, const std::string& proofHex);

}  // namespace devserver
