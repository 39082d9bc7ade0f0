/*
 * Walks the bytes once, copying well-formed UTF-8 sequences and putting U+FFFD in place of each
 * byte that starts none.
 */
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"

namespace platform {

std::string sanitiseUtf8(std::string_view in) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  if (in.size() >= 3 && in.substr(0, 3) == "\xEF\xBB\xBF") in.remove_prefix(3);
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  const std::size_t n = in.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    int len = 0;
    unsigned cp = 0;
    unsigned minCp = 0;
    if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, minCp = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, minCp = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, minCp = 0x10000;
    }
    // A stray continuation byte, or a lead byte of 0xF8 and up, leaves len at 0 and fails here, as
    // does a sequence cut off by the end.
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    // Refuses overlong forms, surrogates and values past Unicode's end: C3 A9 gives 0xE9 and
    // passes, while C0 80 gives 0, below 0x80.
    ok = ok && cp >= minCp && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok) {
      out.append(in.substr(i, static_cast<std::size_t>(len)));
      i += static_cast<std::size_t>(len);
    } else {
      out.append(kReplacement);
      // Skips one byte only, so in E2 41 the letter A survives.
      ++i;
    }
  }
  return out;
}

}  // namespace platform
