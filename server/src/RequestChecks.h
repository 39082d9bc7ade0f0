#pragma once
// Checks of a request's line and headers that come before any operation sees it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// Whether the request target, as it came on the request line (before percent
// decoding), holds a control byte (below 0x20, or DEL) raw or percent-encoded.
// Decoded, "%00" would end the path early: "/player/<sid>/cheat%00" would be
// carried out as "cheat".
bool targetHasControlByte(std::string_view rawTarget);

// A refusal of a body for its Content-Encoding: the status and the message.
struct EncodingRefusal {
    int status = 0;  // 400: the body is not what its encoding says; 415: an encoding not taken
    std::string msg;
};

// The server takes bodies as they are ("identity", or no Content-Encoding).
// `encodings` holds every Content-Encoding header value as sent. A body whose
// outermost coding is said to be gzip but that does not start as gzip does is
// refused as malformed (400); any other coding, gzip that looks like gzip
// included, is one the server does not take (415).
std::optional<EncodingRefusal> encodingRefusal(const std::vector<std::string>& encodings, std::string_view body);

}  // namespace devserver
