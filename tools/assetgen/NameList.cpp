/*
 * Reads picture lists line by line into ImageSpec records. readNameList numbers the lines and
 * hands each to parseNameLine, which tells three cases apart: true for a picture, false with an
 * empty error for a blank or comment line, and false with a message for a bad one.
 */
#include "NameList.h"

#include <fstream>
#include <sstream>

static bool parseSize(const std::string& token, int& w, int& h)
{
    size_t x = token.find('x');
    // Needs a digit on both sides of the first 'x': "64x32" passes, while "x32", "64x" and "1x2x3"
    // do not.
    if (x == std::string::npos || x == 0 || x + 1 >= token.size()) return false;
    for (size_t i = 0; i < token.size(); ++i)
        if (i != x && (token[i] < '0' || token[i] > '9')) return false;
    w = std::stoi(token.substr(0, x));
    h = std::stoi(token.substr(x + 1));
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

bool parseNameLine(const std::string& rawLine, ImageSpec& out, std::string& error)
{
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) return false;
    if (tokens.size() < 2) {
        error = "expected '<atlas> <name> [WxH] [style]'";
        return false;
    }
    out = ImageSpec{};
    out.atlas = tokens[0];
    out.name = tokens[1];
    size_t i = 2;
    // The index moves on only for a valid size. Any other token is left to be read as the style,
    // which makes the size optional.
    if (i < tokens.size() && parseSize(tokens[i], out.width, out.height)) ++i;
    if (i < tokens.size()) {
        const std::string& style = tokens[i++];
        // Only the first colon splits, so "box:a:b" gives style "box" and arg "a:b".
        size_t colon = style.find(':');
        out.style = style.substr(0, colon);
        if (colon != std::string::npos) out.arg = style.substr(colon + 1);
    }
    if (i < tokens.size()) {
        error = "unexpected text after the style: " + tokens[i];
        return false;
    }
    return true;
}

std::vector<ImageSpec> readNameList(const std::string& path, std::vector<std::string>& errors)
{
    std::vector<ImageSpec> specs;
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot read");
        return specs;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        ImageSpec spec;
        // Must start empty for each line, because parseNameLine does not clear it.
        std::string error;
        std::string where = path + ":" + std::to_string(number);
        if (parseNameLine(line, spec, error)) {
            spec.where = where;
            specs.push_back(std::move(spec));
        } else if (!error.empty()) {
            errors.push_back(where + ": " + error);
        }
    }
    return specs;
}
