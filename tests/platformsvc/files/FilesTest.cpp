/*
 * Checks file access (atomic writing, reading, listing), the choice of application and storage
 * folder, and the test for relative paths. Tests that touch the disk work in a TempFolder of their
 * own. Failures are expected as return values with an error text, not as exceptions. The folder
 * tests change process-wide settings, so each ends by putting back the default.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "support/TempFolder.h"

using testsupport::TempFolder;

using platform::Files;
namespace fs = std::filesystem;

TEST(Files, WriteAtomicThenReadBackAndReplace) {
  TempFolder tmp;
  // Neither "sub" nor "deeper" exists yet; the write has to create them.
  fs::path file = tmp.path() / "sub" / "deeper" / "trackparts.json";
  std::string err;
  ASSERT_TRUE(Files::writeTextAtomic(file, "{\"a\":1}", &err)) << err;
  EXPECT_TRUE(Files::exists(file));
  EXPECT_EQ(Files::readText(file).text, "{\"a\":1}");
  ASSERT_TRUE(Files::writeTextAtomic(file, "second", &err)) << err;
  auto r = Files::readText(file);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text, "second");
  // No temporary file is left next to the target.
  auto entries = Files::listFolder(file.parent_path());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "trackparts.json");
}

TEST(Files, WriteAtomicSetsTheFileMode) {
  TempFolder tmp;
  fs::path file = tmp.path() / "record";
  ASSERT_TRUE(Files::writeTextAtomic(file, "x", nullptr, 0600));
  struct stat st {};
  // st_mode also holds the file type, so the mask keeps only the permission bits.
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Files, ReadErrorsAreReportedNotThrown) {
  TempFolder tmp;
  auto missing = Files::readText(tmp.path() / "nope.txt");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("nope.txt"), std::string::npos);
  auto folder = Files::readText(tmp.path());
  EXPECT_FALSE(folder.ok);
  std::string err;
  // Joining an empty name leaves a trailing slash, a path with no file name to write to.
  EXPECT_FALSE(Files::writeTextAtomic(tmp.path() / "nofolder" / "", "x", &err));
  EXPECT_FALSE(err.empty());
}

TEST(Files, ListFolderSortedWithKinds) {
  TempFolder tmp;
  ASSERT_TRUE(Files::makeFolders(tmp.path() / "img"));
  ASSERT_TRUE(Files::writeTextAtomic(tmp.path() / "b.txt", "b"));
  ASSERT_TRUE(Files::writeTextAtomic(tmp.path() / "a.txt", "a"));
  // The entries were made in the order img, b.txt, a.txt, so a sorted result cannot come from
  // creation order.
  auto entries = Files::listFolder(tmp.path());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "a.txt");
  EXPECT_FALSE(entries[0].isFolder);
  EXPECT_EQ(entries[2].name, "img");
  EXPECT_TRUE(entries[2].isFolder);
  EXPECT_TRUE(Files::listFolder(tmp.path() / "missing").empty());
}

TEST(Files, ApplicationFolderFromTheCommandLineOrTheExecutable) {
  const char* withEq[] = {"game", "--app-folder=/opt/game"};
  Files::initFromArgs(2, withEq);
  EXPECT_EQ(Files::applicationFolder(), fs::path("/opt/game"));
  // The value may also follow as its own argument, and unknown options before it are skipped.
  const char* split[] = {"game", "--other", "--app-folder", "/srv/g"};
  Files::initFromArgs(4, split);
  EXPECT_EQ(Files::inApplicationFolder("img/gui.json"), fs::path("/srv/g/img/gui.json"));
  // Without the option the folder is that of the running executable. The check relies on the test
  // program being named platformsvc_tests. This call also drops the /srv/g set above.
  const char* none[] = {"game"};
  Files::initFromArgs(1, none);
  EXPECT_TRUE(Files::exists(Files::applicationFolder() / "platformsvc_tests"));
}

TEST(Files, StorageFolderFollowsXdgAndCanBeOverridden) {
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  ::setenv("XDG_DATA_HOME", "/data/x", 1);
  // An empty path clears the override, so the next query works the folder out from the environment
  // again.
  Files::setStorageFolder({});
  EXPECT_EQ(Files::storageFolder(), fs::path("/data/x/kestrun"));
  ::unsetenv("XDG_DATA_HOME");
  // The expected path is built from HOME, and a null from getenv could not be made into a path.
  if (!::getenv("HOME")) ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(Files::storageFolder(), fs::path(::getenv("HOME")) / ".local/share/kestrun");
  Files::setStorageFolder("/tmp/elsewhere");
  EXPECT_EQ(Files::inStorageFolder("is.db"), fs::path("/tmp/elsewhere/is.db"));
  Files::setStorageFolder({});
  if (!oldXdg.empty()) ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}

TEST(Files, SafeRelativePaths) {
  struct Case {
    const char* path;
    bool safe;
  };
  // Two dots are refused only as a whole path segment, so "a.b..c" passes and "a/../../b" does
  // not. Empty segments, as in "a//b" and "a/", are refused as well, and so are backslash, colon
  // and line break.
  const Case cases[] = {
      {"loca/de/lang.json", true},
      {"img/gui.png", true},
      {"./a", true},
      {"a.b..c", true},
      {"", false},
      {"/etc/passwd", false},
      {"../x", false},
      {"a/../../b", false},
      {"a//b", false},
      {"a/", false},
      {"a\\b", false},
      {"c:x", false},
      {"a\nb", false},
      {"..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Files::isSafeRelativePath(c.path), c.safe);
  }
  EXPECT_FALSE(Files::isSafeRelativePath(std::string(2000, 'a')));
  // The length is given so that the zero byte stays inside the string. As a plain C string it
  // would end after "a", which is why this case is not in the table.
  EXPECT_FALSE(Files::isSafeRelativePath(std::string("a\0b", 3)));
}
