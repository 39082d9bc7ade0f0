#pragma once
// The image name lists: assets/names/<area>.txt, one picture per line:
//   <atlas> <name> [WxH] [style[:argument]]
// '#' starts a comment. Size and style may be left out (style defaults).

#include <string>
#include <vector>

struct ImageSpec {
    std::string atlas;
    std::string name;
    int width = 0;      // pixels; 0 = the style's default
    int height = 0;     // pixels; 0 = the style's default
    std::string style;  // keyword, empty = labelled box
    std::string arg;    // text after ':' in the style token
    std::string where;  // "file:line", for messages
};

// Reads one list file; bad lines are reported in errors and skipped.
std::vector<ImageSpec> readNameList(const std::string& path, std::vector<std::string>& errors);
// Parses one line (without the comment); false when it holds nothing.
bool parseNameLine(const std::string& line, ImageSpec& out, std::string& error);
