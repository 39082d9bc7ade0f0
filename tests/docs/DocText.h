#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Reading the repository's own texts for the checks that keep the docs true:
// the string literals of the game's sources, the ids of a Markdown table,
// the buttons a play script taps and the paths a document names.
namespace doctext {

std::filesystem::path repositoryRoot();
std::string readFile(const std::filesystem::path& file);

// Every string literal of the C++ text, comments and character literals
// skipped, raw strings included, escapes left as written.
std::set<std::string> stringLiterals(const std::string& source);
// The string literals of every .h and .cpp below the folder.
std::set<std::string> sourceLiterals(const std::filesystem::path& folder);

// The `backticked` words of the given column (from 0) of each row of the
// first table after the heading line, header and rule rows left out.
std::vector<std::string> tableColumnCodes(const std::string& markdown, const std::string& heading, int column);

// Why no button can have this id by the sources' literals, or "" when one can:
// the id is a literal, or a literal prefix ending in "." followed by a
// literal; a pattern such as "buycar.<car id>" needs its prefix as a literal.
std::string unknownId(const std::string& id, const std::set<std::string>& literals);

// Whether a tapped id is one of the table's ids or fits one of its patterns
// ("<n>" stands for a row number, any other "<...>" for a non-empty word).
bool tableCovers(const std::vector<std::string>& table, const std::string& id);

// The ids a play script taps, with their line numbers.
struct Tap {
  int line = 0;
  std::string id;
};
std::vector<Tap> tappedIds(const std::string& script);

// The `backticked` words of a Markdown text.
std::vector<std::string> codeSpans(const std::string& markdown);

}  // namespace doctext
