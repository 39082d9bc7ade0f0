#include <gtest/gtest.h>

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
}  // namespace

TEST(DocPaths, EveryRepositoryPathTheReadmeAndTheDocsNameExists) {
  const fs::path root = doctext::repositoryRoot();
  std::vector<fs::path> documents{root / "README.md"};
  for (const auto& entry : fs::directory_iterator(root / "docs"))
    if (entry.path().extension() == ".md") documents.push_back(entry.path());
  ASSERT_GT(documents.size(), 4u);
  int checked = 0;
  for (const fs::path& document : documents) {
    // The code map writes the game's own paths from src/game/.
    const bool gameRelative = document.filename() == "code-map.md";
    for (const std::string& span : doctext::codeSpans(doctext::readFile(document))) {
      if (span.find_first_of(" *<~") != std::string::npos || span.find('/') == std::string::npos) continue;
      fs::path path;
      if (isTopFolderPath(span)) path = root / span;
      else if (gameRelative) path = root / "src" / "game" / span;
      else continue;
      ++checked;
      EXPECT_TRUE(existsAsWritten(path)) << document.filename().string() << " names `" << span
                                         << "`, which is not there";
    }
  }
  EXPECT_GT(checked, 50);
}
