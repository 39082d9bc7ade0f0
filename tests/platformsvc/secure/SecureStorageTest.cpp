/*
 * Checks a store that keeps named records as files ending in ".rec" inside a folder of its own,
 * both through its calls and through the permissions left on disk. The tests work in temporary
 * folders; one also changes the process-wide storage folder and has to put it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files/Files.h"
#include "platform/secure/SecureStorage.h"
#include "support/TempFolder.h"

using testsupport::TempFolder;

using platform::SecureStorage;

namespace {
unsigned modeOf(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  // The mask drops the file-type bits and leaves the permissions, such as 0600.
  return st.st_mode & 0777;
}
}  // namespace

TEST(SecureStorage, WriteReadReplaceClear) {
  TempFolder tmp;
  SecureStorage store(tmp.path() / "secure");
  // A record that was not written gives no value, which differs from an empty one.
  EXPECT_FALSE(store.read("playercreds").has_value());
  ASSERT_TRUE(store.write("playercreds", R"({"id":"p1","pw":"s3cret"})"));
  EXPECT_EQ(store.read("playercreds").value(), R"({"id":"p1","pw":"s3cret"})");
  ASSERT_TRUE(store.write("playercreds", "second"));
  EXPECT_EQ(store.read("playercreds").value(), "second");
  EXPECT_TRUE(store.clear("playercreds"));
  EXPECT_FALSE(store.read("playercreds").has_value());
  EXPECT_TRUE(store.clear("playercreds"));  // clearing nothing is fine
}

TEST(SecureStorage, OnlyTheUserMayReadIt) {
  TempFolder tmp;
  SecureStorage store(tmp.path() / "secure");
  ASSERT_TRUE(store.write("playercreds", "x"));
  EXPECT_EQ(modeOf(store.folder()), 0700u);
  EXPECT_EQ(modeOf(store.folder() / "playercreds.rec"), 0600u);
  ::chmod((store.folder() / "playercreds.rec").c_str(), 0644);
  // Reading also repairs the permissions: the file loosened to 0644 above is back at 0600
  // afterwards.
  EXPECT_EQ(store.read("playercreds").value(), "x");
  EXPECT_EQ(modeOf(store.folder() / "playercreds.rec"), 0600u);
}

TEST(SecureStorage, KeptApartInTheStorageFolderByDefault) {
  TempFolder tmp;
  platform::Files::setStorageFolder(tmp.path());
  SecureStorage store;
  EXPECT_EQ(store.folder(), tmp.path() / "secure");
  ASSERT_TRUE(store.write("playercreds", "x"));
  EXPECT_TRUE(platform::Files::exists(tmp.path() / "secure" / "playercreds.rec"));
  // The setting is static and would otherwise still point at the temporary folder in later tests.
  platform::Files::setStorageFolder({});
}

TEST(SecureStorage, NamesThatCouldLeaveTheFolderAreRefused) {
  TempFolder tmp;
  SecureStorage store(tmp.path() / "secure");
  for (const char* name : {"", "../x", "a/b", ".hidden", "sp ace", "x\n"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SecureStorage::isValidName(name));
    EXPECT_FALSE(store.write(name, "v"));
    EXPECT_FALSE(store.read(name).has_value());
  }
  // Dots, hyphens and underscores are fine inside a name, although a leading dot is refused.
  EXPECT_TRUE(SecureStorage::isValidName("player.creds-2_x"));
  // 65 characters are too many, so the longest permitted name is shorter than that.
  EXPECT_FALSE(SecureStorage::isValidName(std::string(65, 'a')));
}
