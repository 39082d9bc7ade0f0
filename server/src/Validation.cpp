/*
 * Turns a request's text into a JSON object and reads checked values out of it. parseBody comes
 * first; the getters then take that object and a key, and field treats a missing key and null
 * alike. Free text is cleaned and then measured, both by stepping through its code points. Nothing
 * is kept between calls, and a getter refuses a value by throwing a badRequest that names the key.
 */
#include "Validation.h"

#include <cmath>

namespace devserver {

bool isSafeId(const std::string& s, std::size_t maxLen) {
    if (s.empty() || s.size() > maxLen) return false;
    for (unsigned char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

namespace {
// Decodes one code point; the texts come from the JSON parser, which checked UTF-8.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow, six bits each: C3 A9 has one, so
    // 0x03 shifted by six and joined with 0x29 gives 0xE9. The size test in the loop below stops a
    // cut-off sequence at the end of the text.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}
bool isControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }
}  // namespace

std::size_t utf16Length(const std::string& utf8) {
    std::size_t n = 0;
    // Code points from 0x10000 up take a surrogate pair in UTF-16, so U+1F600 counts as 2.
    for (std::size_t i = 0; i < utf8.size();) n += nextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
    return n;
}

bool hasControlChars(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();)
        if (isControl(nextCodePoint(utf8, i))) return true;
    return false;
}

std::string cleanText(const std::string& utf8) {
    std::string out;
    // Each control character becomes one blank and inner blanks stay: two newlines between words
    // leave two blanks. Other characters are copied byte for byte.
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        std::uint32_t cp = nextCodePoint(utf8, i);
        if (isControl(cp)) out += ' ';
        else out.append(utf8, start, i - start);
    }
    std::size_t b = out.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::size_t e = out.find_last_not_of(' ');
    return out.substr(b, e - b + 1);
}

const json& requireObject(const json& body) {
    if (!body.is_object()) throw badRequest("body is not an object");
    return body;
}

json parseBody(const std::string& text) {
    if (text.empty()) throw badRequest("empty body");
    // Only brackets outside strings count, and escaped keeps a backslashed quote from ending the
    // string. With the limit at 64, the 65th open bracket is refused. Mismatched brackets are left
    // to the parser.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        // The JSON reader takes a NUL byte for the end of the text; nothing valid holds one.
        if (ch == '\0') throw badRequest("NUL byte in body");
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxBodyDepth) throw badRequest("body nested too deep");
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    // With false as the last argument the parser reports bad text as a discarded value instead of
    // throwing its own exception.
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded()) throw badRequest("body is not JSON");
    if (!body.is_object()) throw badRequest("body is not an object");
    return body;
}

// The returned reference points into body, so it holds only while body lives unchanged.
static const json& field(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) throw badRequest(std::string("missing ") + key);
    return *it;
}

std::string getId(const json& body, const char* key) {
    const json& v = field(body, key);
    if (!v.is_string() || !isSafeId(v.get<std::string>())) throw badRequest(std::string("bad ") + key);
    return v.get<std::string>();
}

std::optional<std::string> getOptionalId(const json& body, const char* key) {
    auto it = body.find(key);
    // An empty string counts as no id, but a wrong type or a bad character still throws in getId.
    if (it == body.end() || it->is_null() || (it->is_string() && it->get<std::string>().empty())) return std::nullopt;
    return getId(body, key);
}

std::string getText(const json& body, const char* key, std::size_t minLen, std::size_t maxLen) {
    const json& v = field(body, key);
    if (!v.is_string()) throw badRequest(std::string("bad ") + key);
    std::string raw = v.get<std::string>();
    // This cap in bytes comes before the cleaning, so blanks that would be trimmed count too: with
    // maxLen 20, 81 bytes are refused whatever they hold.
    if (raw.size() > maxLen * 4) throw badRequest(std::string("too long ") + key);
    std::string s = cleanText(raw);
    std::size_t n = utf16Length(s);
    if (n < minLen || n > maxLen) throw badRequest(std::string("bad length of ") + key);
    return s;
}

std::int64_t getInt(const json& body, const char* key, std::int64_t min, std::int64_t max) {
    const json& v = field(body, key);
    if (!v.is_number()) throw badRequest(std::string("bad ") + key);
    double d = v.get<double>();
    if (!std::isfinite(d) || d < static_cast<double>(min) || d > static_cast<double>(max))
        throw badRequest(std::string("out of range ") + key);
    // A count or an index is a whole number: 1.5 is refused, never truncated.
    if (d != std::floor(d)) throw badRequest(std::string("not a whole number: ") + key);
    return static_cast<std::int64_t>(d);
}

std::int64_t getIntOr(const json& body, const char* key, std::int64_t min, std::int64_t max, std::int64_t fallback) {
    auto it = body.find(key);
    // The fallback is returned without a range check; a value that is present but wrong still
    // throws.
    if (it == body.end() || it->is_null()) return fallback;
    return getInt(body, key, min, max);
}

double getNumber(const json& body, const char* key, double min, double max) {
    const json& v = field(body, key);
    if (!v.is_number()) throw badRequest(std::string("bad ") + key);
    double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) throw badRequest(std::string("out of range ") + key);
    return d;
}

bool getBool(const json& body, const char* key) {
    const json& v = field(body, key);
    if (v.is_boolean()) return v.get<bool>();
    // Zero is false and other integers are true; 1.0 parses as a float and is refused.
    if (v.is_number_integer()) return v.get<std::int64_t>() != 0;
    throw badRequest(std::string("bad ") + key);
}

std::string getLang(const json& body, const char* key) {
    const json& v = field(body, key);
    if (!v.is_string()) throw badRequest(std::string("bad ") + key);
    std::string s = v.get<std::string>();
    bool ok = s.size() >= 2 && s.size() <= 8;
    for (std::size_t i = 0; ok && i < s.size(); ++i) {
        char c = s[i];
        // The first two characters must be letters; a hyphen or underscore may come from the third
        // on, so "pt-BR" passes and "p-BR" does not.
        ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || ((c == '-' || c == '_') && i >= 2);
    }
    if (!ok) throw badRequest(std::string("bad ") + key);
    return s;
}

}  // namespace devserver
