/*
 * Turns script text into checked commands: load reads the whole file and hands it to parse, which
 * splits each line into a ScriptCommand and asks check whether the word is known and its arguments
 * fit. The first bad line stops the reading, so a true result means that everything in out has
 * passed. ScriptRunner converts arguments without testing their form again and relies on this.
 */
#include "ScriptFile.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {
struct Shape {
  std::size_t minArgs, maxArgs;
  const char* usage;
};

// Both limits are inclusive, and the minimum is what lets check and ScriptRunner::run index args
// directly. A new command needs a row here and a branch in run.
const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> s = {
      {"tap", {1, 2, "tap <id> [<timeout ms>]"}},
      {"tapat", {2, 2, "tapat <x> <y>"}},
      {"key", {2, 2, "key <code> down|up"}},
      {"hold", {2, 2, "hold <code> <ms>"}},
      {"drag", {5, 5, "drag <x0> <y0> <x1> <y1> <ms>"}},
      {"wait", {1, 1, "wait <ms>"}},
      {"state", {1, 2, "state <ClassName> [<timeout ms>]"}},
      {"event", {1, 2, "event <name> [<timeout ms>]"}},
      {"screenshot", {1, 1, "screenshot <png>"}},
      {"quit", {0, 0, "quit"}},
      {"type", {1, 64, "type <text>"}},
      {"suspend", {0, 0, "suspend"}},
      {"resume", {0, 0, "resume"}},
      {"drive", {1, 1, "drive <timeout ms>"}},
  };
  return s;
}

// Empty when the arguments fit the word, else what is wrong.
std::string check(const ScriptCommand& c) {
  auto it = shapes().find(c.word);
  if (it == shapes().end()) return "unknown command \"" + c.word + "\"";
  const Shape& shape = it->second;
  if (c.args.size() < shape.minArgs || c.args.size() > shape.maxArgs) return std::string("usage: ") + shape.usage;
  // A missing argument passes: the minimum was tested above, so only an optional one can be
  // absent, as the timeout in "tap ok".
  auto count = [&](std::size_t i) { return i >= c.args.size() || ScriptFile::isCount(c.args[i]); };
  const std::string bad = std::string("usage: ") + shape.usage;
  if (c.word == "tap" || c.word == "state" || c.word == "event") return count(1) ? "" : bad;
  if (c.word == "tapat") return ScriptFile::isNumber(c.args[0]) && ScriptFile::isNumber(c.args[1]) ? "" : bad;
  if (c.word == "key") return count(0) && (c.args[1] == "down" || c.args[1] == "up") ? "" : bad;
  if (c.word == "hold") return count(0) && count(1) ? "" : bad;
  if (c.word == "drag") {
    for (std::size_t i = 0; i < 4; ++i)
      if (!ScriptFile::isNumber(c.args[i])) return bad;
    return count(4) ? "" : bad;
  }
  if (c.word == "wait" || c.word == "drive") return count(0) ? "" : bad;
  return "";
}
}  // namespace

bool ScriptFile::isCount(const std::string& word) {
  // With nine digits the largest value is 999999999, which still fits the 32-bit int a key code is
  // cast to.
  if (word.empty() || word.size() > 9) return false;
  for (char ch : word)
    if (ch < '0' || ch > '9') return false;
  return true;
}

bool ScriptFile::isNumber(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  // The whole word must be used up: for "12px" strtod stops at the "p".
  return end && *end == '\0';
}

bool ScriptFile::load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(path, text.str(), out, error);
}

bool ScriptFile::parse(const std::string& path, const std::string& text, std::vector<ScriptCommand>& out,
                       std::string& error) {
  // After a failure out holds the commands before the bad line.
  out.clear();
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank lines are skipped, so errors name the line an editor shows.
    ++number;
    std::string line = raw.substr(0, raw.find('#'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    std::istringstream words(line);
    ScriptCommand c;
    if (!(words >> c.word)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    c.line = number;
    c.text = line.substr(line.find_first_not_of(" \t"));
    const std::string wrong = check(c);
    if (!wrong.empty()) {
      error = path + ":" + std::to_string(number) + ": \"" + c.text + "\": " + wrong;
      return false;
    }
    out.push_back(std::move(c));
  }
  return true;
}
