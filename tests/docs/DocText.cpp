/*
 * Extracts strings from C++ sources, Markdown and play scripts with small hand-written scanners,
 * and matches ids against them. The source side gathers literals into one set, which unknownId
 * consults for an id taken from a document. The Markdown side cuts a table into cells and collects
 * their backticked words, which tableCovers compares with the ids found by tappedIds. Apart from
 * the file readers and the repository path, the functions work on the text passed in, so they can
 * be tried on made-up input.
 */
#include "DocText.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace doctext {

std::filesystem::path repositoryRoot() {
  // The data directory lies two levels below the root. It has to be given without a trailing
  // slash, since the first parent_path would then remove just the slash.
  return std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path();
}

std::string readFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are, carriage returns included. A file that cannot be
  // opened gives "", the same as an empty one.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> stringLiterals(const std::string& s) {
  std::set<std::string> out;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    if (s.compare(i, 2, "//") == 0) {
      const std::size_t end = s.find('\n', i);
      i = end == std::string::npos ? n : end;
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (s[i] == 'R' && i + 1 < n && s[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      // For R"x(rawid)x" the delimiter is the "x" before the parenthesis, so the literal ends at
      // )x" and "rawid" is kept. Quotes and backslashes inside have no meaning, which is why this
      // branch comes before the ordinary one. An unfinished raw string ends the scan.
      const std::size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = s.find(close, open + 1);
      if (end == std::string::npos) break;
      out.insert(s.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (s[i] == '"' || s[i] == '\'') {
      // Character literals are scanned too, though not kept: the quote in '"' would otherwise open
      // a string. A backslash skips two characters, so an escaped quote does not close the literal
      // and j may step past the end. A line break stops the scan as well, so a stray quote cannot
      // swallow the lines after it.
      const char quote = s[i];
      std::size_t j = i + 1;
      while (j < n && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      if (quote == '"' && j < n) out.insert(s.substr(i + 1, j - i - 1));
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

std::set<std::string> sourceLiterals(const std::filesystem::path& folder) {
  std::set<std::string> all;
  // The iterator throws if the folder does not exist, so a wrong path does not pass for a folder
  // without literals.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    all.merge(stringLiterals(readFile(entry.path())));
  }
  return all;
}

namespace {
// Splits a table row that begins with "|", hence the start at 1. A cell is stored when its closing
// pipe is reached, so text after the last pipe is dropped; the blanks around a cell stay.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::string cell;
  bool code = false;
  for (std::size_t i = 1; i < row.size(); ++i) {
    const char c = row[i];
    if (c == '`') code = !code;
    // Tested before the plain pipe: an escaped one belongs to the cell, inside backticks or not,
    // and loses its backslash.
    if (c == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (c == '|' && !code) {
      out.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  return out;
}
}  // namespace

std::vector<std::string> codeSpans(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while ((i = text.find('`', i)) != std::string::npos) {
    const std::size_t end = text.find('`', i + 1);
    if (end == std::string::npos) break;
    out.push_back(text.substr(i + 1, end - i - 1));
    // Continuing behind the closing backtick keeps it from opening the next span. A last backtick
    // without a partner is ignored.
    i = end + 1;
  }
  return out;
}

std::vector<std::string> tableColumnCodes(const std::string& markdown, const std::string& heading, int column) {
  std::vector<std::string> out;
  std::istringstream lines(markdown);
  std::string line;
  bool under = false, inTable = false;
  int row = 0;
  while (std::getline(lines, line)) {
    if (!under) {
      // The whole line has to equal the heading; a trailing blank or carriage return makes it
      // differ.
      under = line == heading;
      continue;
    }
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    if (row++ < 2) continue;  // the header and the rule
    const std::vector<std::string> c = cells(line);
    // Rows with too few cells are passed over. Only the upper end is checked, so column must not
    // be negative.
    if (column < static_cast<int>(c.size())) {
      for (std::string code : codeSpans(c[static_cast<std::size_t>(column)])) out.push_back(code);
    }
  }
  return out;
}

std::string unknownId(const std::string& id, const std::set<std::string>& literals) {
  if (id.empty()) return "an empty id";
  const std::size_t pattern = id.find('<');
  if (pattern != std::string::npos) {
    const std::string prefix = id.substr(0, pattern);
    if (prefix.empty() || id.back() != '>') return "a pattern without a literal prefix";
    return literals.count(prefix) ? "" : "no source has the prefix \"" + prefix + "\"";
  }
  if (literals.count(id)) return "";
  // Tries each dot as the seam, as an id may hold several: "a.b.c" is tested as "a." with "b.c",
  // then as "a.b." with "c". Both halves must be literals.
  for (std::size_t dot = id.find('.'); dot != std::string::npos; dot = id.find('.', dot + 1)) {
    if (literals.count(id.substr(0, dot + 1)) && literals.count(id.substr(dot + 1))) return "";
  }
  return "no source names it";
}

bool tableCovers(const std::vector<std::string>& table, const std::string& id) {
  for (const std::string& entry : table) {
    if (entry == id) return true;
    const std::size_t open = entry.find('<');
    // A "<" was found by now, so the entry is not empty and back() is valid.
    if (open == std::string::npos || entry.back() != '>') continue;
    const std::string prefix = entry.substr(0, open);
    // The id must be longer than the prefix, so "buycar." alone does not fit "buycar.<car id>".
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = id.substr(prefix.size());
    if (entry.substr(open) != "<n>") return true;
    // With letters after the prefix the loop goes on, since a later entry may still match.
    if (rest.find_first_not_of("0123456789") == std::string::npos) return true;
  }
  return false;
}

std::vector<Tap> tappedIds(const std::string& script) {
  std::vector<Tap> out;
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before anything is filtered, so comments and blank lines keep the numbers in step
    // with the script.
    ++number;
    // Without a "#" find gives npos and substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word, id;
    // Reading by words skips indentation and ignores what follows the id: "  tap startrace 3000"
    // gives "startrace". A "tap" without an id is left out.
    if (words >> word >> id && word == "tap") out.push_back({number, id});
  }
  return out;
}

}  // namespace doctext
