/*
 * Checks the raw text of a request in two independent ways: one function scans the target for
 * control bytes, the other turns the Content-Encoding values and the first bytes of the body into
 * a refusal or none. Neither changes its arguments or keeps state between calls.
 */
#include "RequestChecks.h"

#include <cctype>

namespace devserver {

namespace {

int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool isControl(unsigned char ch) { return ch < 0x20 || ch == 0x7F; }

std::string lowerTrimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    std::string out(s.substr(b, e - b + 1));
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

bool targetHasControlByte(std::string_view rawTarget) {
    for (std::size_t i = 0; i < rawTarget.size(); ++i) {
        const auto ch = static_cast<unsigned char>(rawTarget[i]);
        if (isControl(ch)) return true;
        // An escape cut off by the end of the target, such as a final "%0", is not decoded, and
        // this test also keeps the two reads below in range.
        if (ch != '%' || i + 2 >= rawTarget.size()) continue;
        const int hi = hexValue(rawTarget[i + 1]);
        const int lo = hexValue(rawTarget[i + 2]);
        // "%1F" gives 1 * 16 + 15 = 31 and is caught, while "%20" gives 32 and passes. Only one
        // level is decoded: "%2500" is seen as "%25" followed by plain "00".
        if (hi >= 0 && lo >= 0 && isControl(static_cast<unsigned char>(hi * 16 + lo))) return true;
    }
    return false;
}

std::optional<EncodingRefusal> encodingRefusal(const std::vector<std::string>& encodings, std::string_view body) {
    // The codings in the order they were applied; the last is the outermost.
    std::vector<std::string> codings;
    // Values from several headers form one list in order: "gzip, identity" followed by "br" gives
    // gzip, br, with br outermost. Empty items and "identity" are left out, so a header of only
    // those counts as no coding.
    for (const std::string& header : encodings) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = header.find(',', start);
            std::string coding = lowerTrimmed(
                std::string_view(header).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (!coding.empty() && coding != "identity") codings.push_back(std::move(coding));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (codings.empty()) return std::nullopt;
    if (codings.back() == "gzip" || codings.back() == "x-gzip") {
        // Every gzip stream starts with its magic bytes and the deflate method.
        const bool looksGzip = body.size() >= 3 && static_cast<unsigned char>(body[0]) == 0x1F &&
                               static_cast<unsigned char>(body[1]) == 0x8B &&
                               static_cast<unsigned char>(body[2]) == 0x08;
        // A body shorter than three bytes, an empty one included, also ends here with 400.
        if (!looksGzip) return EncodingRefusal{400, "body is not the gzip its Content-Encoding says"};
    }
    return EncodingRefusal{415, "Content-Encoding not taken"};
}

}  // namespace devserver
