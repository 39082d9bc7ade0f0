/*
 * Wraps libsodium for the server's tokens, password hashes, sealed replies and game-service
 * proofs. Keys for replies and proofs are not stored here but derived on each call from a purpose
 * and a text, so the sealing and opening sides, or the signing and checking sides, must pass
 * identical inputs. initCrypto has to run before the other functions are used.
 */
#include "Crypto.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace devserver {

HashCost HashCost::interactive() { return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE}; }

HashCost HashCost::minimal() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void initCrypto() {
    // sodium_init returns 1 when the library is already initialised, so a repeated call passes;
    // only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::string randomToken(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // The encoded length includes the terminating zero, which the resize below cuts off: 24 random
    // bytes need a buffer of 33 and yield a 32-character token.
    std::string out(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), raw.data(), raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    out.resize(out.find('\0') == std::string::npos ? out.size() : out.find('\0'));
    return out;
}

// The result lies in 0 to bound - 1, evenly spread, which a plain remainder would not guarantee.
std::uint32_t randomBelow(std::uint32_t bound) { return bound == 0 ? 0 : randombytes_uniform(bound); }

std::string hashPassword(const std::string& secret, const HashCost& cost) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), cost.opsLimit, cost.memLimit) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // The text holds the salt and the cost beside the hash, so verifyPassword needs no cost
    // argument and older hashes still verify after the configured cost changes.
    return out;
}

bool verifyPassword(const std::string& hash, const std::string& secret) {
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

std::string sha256Hex(const std::string& text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

namespace {
// A 32-byte key: BLAKE2b of a purpose and a text.
std::vector<unsigned char> derive(const std::string& purpose, const std::string& text) {
    // The purpose separates the uses: the same scope and key give one value as reply id and
    // another as sealing key, so the id does not reveal the key. Changing a purpose text makes
    // earlier ids, seals and proofs unmatchable.
    std::string input = purpose + "\n" + text;
    std::vector<unsigned char> out(32);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                       nullptr, 0);
    return out;
}

std::string hex(const unsigned char* bytes, std::size_t n) {
    // sodium_bin2hex also writes a terminating zero, hence the extra byte that pop_back removes.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}
}  // namespace

std::string replyId(const std::string& scope, const std::string& key) {
    auto d = derive("kestrun reply id", scope + "\n" + key);
    return hex(d.data(), d.size());
}

std::string sealReply(const std::string& scope, const std::string& key, const std::string& text) {
    auto k = derive("kestrun reply seal", scope + "\n" + key);
    // Layout is nonce, authentication tag, then ciphertext as long as the text. The nonce is drawn
    // afresh for each call because one key must not see the same nonce twice; it is not secret and
    // travels in front for openReply.
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.data()),
                          text.size(), nonce, k.data());
    return out;
}

std::optional<std::string> openReply(const std::string& scope, const std::string& key, const std::string& sealed) {
    // Guards the subtractions below, which would wrap around on a shorter input. Exactly nonce
    // plus tag is accepted as a sealed empty text.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    auto k = derive("kestrun reply seal", scope + "\n" + key);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    std::size_t cipherLen = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string out(cipherLen - crypto_secretbox_MACBYTES, '\0');
    // Fails when the scope or key differs or any byte was altered, so the caller gets either the
    // exact text or nothing.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   cipherLen, nonce, k.data()) != 0)
        return std::nullopt;
    return out;
}

std::string serviceProof(const std::string& setting, const std::string& serviceId) {
    auto k = derive("kestrun game service", setting);
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(serviceId.data()), serviceId.size(), k.data());
    return hex(mac, sizeof mac);
}

bool checkServiceProof(const std::string& setting, const std::string& serviceId, const std::string& proofHex) {
    unsigned char mac[crypto_auth_BYTES];
    std::size_t len = 0;
    // The proof must be exactly 64 hex digits that decode to 32 bytes; anything else is refused
    // before the tag is computed.
    if (proofHex.size() != 2 * crypto_auth_BYTES ||
        sodium_hex2bin(mac, sizeof mac, proofHex.data(), proofHex.size(), nullptr, &len, nullptr) != 0 ||
        len != sizeof mac)
        return false;
    auto k = derive("kestrun game service", setting);
    // Recomputes the tag and compares it in constant time, so the duration does not tell how many
    // bytes matched.
    return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(serviceId.data()), serviceId.size(),
                              k.data()) == 0;
}

}  // namespace devserver
