#pragma once
#include <string>
#include <vector>

#include "ScriptCommand.h"

// Reads a play script: one command a line, words split by blanks, "#"
// starting a comment, blank lines ignored. Every line is checked before the
// game starts (known word, argument count, numbers), so a typo does not
// surface only after a long start-up.
//   tap <id> [<timeout ms>]     tapat <x> <y>
//   key <code> down|up          hold <code> <ms>
//   wait <ms>                   state <ClassName> [<timeout ms>]
//   event <name> [<timeout ms>] screenshot <png>     quit
//   drive <timeout ms>
class ScriptFile {
 public:
  // False with error naming the file and line when the file cannot be read
  // or a line is not a command.
  static bool load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
  // The same for a script's text (path only names it in errors).
  static bool parse(const std::string& path, const std::string& text, std::vector<ScriptCommand>& out,
                    std::string& error);
  // A whole number >= 0 (timeouts, milliseconds, key codes).
  static bool isCount(const std::string& word);
  // A decimal number (stage coordinates).
  static bool isNumber(const std::string& word);
};
