#pragma once
#include <string>
#include <vector>

// One line of a play script: its number in the file (from 1), its text as
// written (without the comment) and the command word with its arguments.
struct ScriptCommand {
  int line = 0;
  std::string text;
  std::string word;
  std::vector<std::string> args;
};
