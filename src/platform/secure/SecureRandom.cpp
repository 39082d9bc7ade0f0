/*
 * Makes hex text with libsodium, from random bytes or from a keyed code over a message, after
 * making sure the library is initialised.
 */
#include "platform/secure/SecureRandom.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace platform {

namespace {
void ensureSodium() {
  // sodium_init returns 1 when already initialised, hence >= 0. The result is kept, so after a
  // failure later calls throw too.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

std::string toHex(const unsigned char* bytes, std::size_t n) {
  // One extra place for the NUL that sodium_bin2hex writes: 2 bytes need 5, and 4 remain.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}
}  // namespace

std::string randomHex(std::size_t bytes) {
  ensureSodium();
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  return toHex(raw.data(), raw.size());
}

std::string serviceProofHex(const std::string& setting, const std::string& message) {
  ensureSodium();
  std::string input = "kestrun game service\n" + setting;
  unsigned char key[crypto_auth_KEYBYTES];
  // Hashes a setting of any length down to the fixed key size crypto_auth needs.
  crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>(input.data()), input.size(), nullptr, 0);
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(), key);
  return toHex(mac, sizeof mac);
}

}  // namespace platform
