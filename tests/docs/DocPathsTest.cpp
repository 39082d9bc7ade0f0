#include <gtest/gtest.h>

#include <cctype>

#include "DocText.h"

// The README and the reference in docs/ send a developer to files by their
// paths; a file moved or renamed must take the docs with it.
namespace {
namespace fs = std::filesystem;

bool isTopFolderPath(const std::string& path) {
  for (const char* top :
       {"src/", "server/", "tests/", "tools/", "scripts/", "bench/", "docs/", "assets/", "config/", "cmake/"}) {
    if (path.rfind(top, 0) == 0) return true;
  }
  return false;
}

// A path as written, or a class named by its path without the extension.
bool existsAsWritten(const fs::path& p) {
  return fs::exists(p) || fs::exists(fs::path(p.string() + ".h")) || fs::exists(fs::path(p.string() + ".cpp"));
}

// A member named after its class's path (`src/game/x/Foo::bar`): the class's
// header or source must hold the member's name as a word.
bool membersClassNamesIt(const fs::path& classPath, const std::string& member) {
  for (const char* ending : {".h", ".cpp"}) {
    const fs::path file(classPath.string() + ending);
    if (!fs::exists(file)) continue;
    const std::string text = doctext::readFile(file);
    for (std::size_t at = text.find(member); at != std::string::npos; at = text.find(member, at + 1)) {
      const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
      const std::size_t end = at + member.size();
      if ((at == 0 || !word(text[at - 1])) && (end == text.size() || !word(text[end]))) return true;
    }
  }
  return false;
}

// Why the path a document names is not there, or "" when it is.
std::string missing(const fs::path& path) {
  const std::string written = path.string();
  const std::size_t member = written.find("::");
  if (member == std::string::npos) return existsAsWritten(path) ? "" : "which is not there";
  const fs::path classPath(written.substr(0, member));
  if (!existsAsWritten(classPath)) return "whose class is not there";
  return membersClassNamesIt(classPath, written.substr(member + 2)) ? "" : "a member its class does not name";
}

// The repository paths a Markdown text names (`src/...`, `docs/...`, and
// with gameRelative those written from src/game/, as the code map writes
// them), each with why it is not there ("" when it is).
std::vector<std::pair<std::string, std::string>> namedPaths(const std::string& markdown, bool gameRelative) {
  const fs::path root = doctext::repositoryRoot();
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& span : doctext::codeSpans(markdown)) {
    if (span.find_first_of(" *<~") != std::string::npos || span.find('/') == std::string::npos) continue;
    fs::path path;
    if (isTopFolderPath(span)) path = root / span;
    else if (gameRelative) path = root / "src" / "game" / span;
    else continue;
    out.emplace_back(span, missing(path));
  }
  return out;
}
}  // namespace

TEST(DocPaths, EveryRepositoryPathTheReadmeAndTheDocsNameExists) {
  const fs::path root = doctext::repositoryRoot();
  std::vector<fs::path> documents{root / "README.md"};
  for (const auto& entry : fs::directory_iterator(root / "docs"))
    if (entry.path().extension() == ".md") documents.push_back(entry.path());
  ASSERT_GT(documents.size(), 4u);
  int checked = 0;
  for (const fs::path& document : documents) {
    const bool gameRelative = document.filename() == "code-map.md";
    for (const auto& [span, why] : namedPaths(doctext::readFile(document), gameRelative)) {
      ++checked;
      EXPECT_EQ(why, "") << document.filename().string() << " names `" << span << "`";
    }
  }
  EXPECT_GT(checked, 50);
}

// docs/flows.md walks a newcomer through the code file by file: each of its
// walks names the files it passes, and every one of them is there.
TEST(DocPaths, EachWalkOfTheFlowsPageNamesFilesThatAreThere) {
  const fs::path page = doctext::repositoryRoot() / "docs" / "flows.md";
  ASSERT_TRUE(fs::exists(page));
  const std::string text = doctext::readFile(page);
  std::vector<std::string> walks;
  for (std::size_t at = text.find("\n## "); at != std::string::npos; at = text.find("\n## ", at + 1)) {
    const std::size_t end = text.find("\n## ", at + 1);
    walks.push_back(text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
  }
  ASSERT_EQ(walks.size(), 3u) << "a race frame, a race finish, adding a popup";
  for (const std::string& walk : walks) {
    const std::string title = walk.substr(0, walk.find('\n'));
    const auto paths = namedPaths(walk, false);
    EXPECT_GE(paths.size(), 10u) << title << ": too few files named to follow it";
    for (const auto& [span, why] : paths) EXPECT_EQ(why, "") << title << " names `" << span << "`";
  }
}
