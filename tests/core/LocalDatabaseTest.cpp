/*
 * Runs the key-value store against real database files in a temporary folder. Statements run on a
 * worker thread, and their results arrive when the test thread pumps the pollers, so the tests
 * wait in loops instead of using the virtual clock. Besides saving and reading back, they cover a
 * damaged file, a path where no file can be made, and a file locked by another connection.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/TempFolder.h"
#include "TestSupport.h"
#include "core/utils/LocalDatabase.h"
#include "platform/sql/SqlConnection.h"
#include "platform/app/Pollers.h"

using testsupport::TempFolder;

namespace {

struct LocalDatabaseTest : ::testing::Test {
  TempFolder dir;
  LogCapture log;
  // Built from dir, so it has to be declared after it. Tests may change it before they call open.
  std::string file = (dir.path() / "is.db").string();
  LocalDatabaseTest() {
    LocalDatabase::destroyForTests();
    LocalDatabase::init();
  }
  // Runs before the members are destroyed, so the store is closed while its folder still exists.
  ~LocalDatabaseTest() override { LocalDatabase::destroyForTests(); }
  LocalDatabase& db() { return *LocalDatabase::Instance(); }
  // Runs the pollers until the predicate holds (the SQL worker is a real thread).
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      platform::runPollers();
      platform::TimerScheduler::instance().poll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void open() {
    int calls = 0;
    // The callback writes to a local, so it must have come before open returns.
    db().initDatabase(file, "qdtable", [&] { ++calls; });
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
  }
  // Waits until no statement is outstanding, so that what follows a save sees its result.
  void settle() {
    ASSERT_TRUE(runUntil([&] { return db().pendingStatements() == 0; }));
  }
  // The new instance has nothing in memory, so values read after this must come from the file.
  void reopen() {
    LocalDatabase::destroyForTests();
    LocalDatabase::init();
    open();
  }
};

TEST_F(LocalDatabaseTest, MissingFileBecomesAnEmptyStoreAndOpenStoreCallsBackAtOnce) {
  open();
  EXPECT_TRUE(db().isOpen());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(db().getValue("hosturl", "none"), "none");
  bool called = false;
  // No poller runs between this call and the check, so the callback has to come from inside the
  // call when the store is already open.
  db().initDatabase(file, "qdtable", [&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(LocalDatabaseTest, RoundTripKeepsAwkwardValuesAndBindsThem) {
  open();
  // Pasted into the SQL text, the quotes would end the literal early. The string is used both as a
  // value and as a key.
  const std::string awkward = "it's \"quoted\", ; DROP TABLE qdtable; --";
  db().setValue("p1ks_settins", awkward);
  db().setValue(awkward, "key too");
  // Before the save a null value counts as missing and gives the default. After it the entry comes
  // back as the text "null", and the default no longer applies.
  db().setValue("gone", std::nullopt);
  EXPECT_EQ(db().getValue("gone", "default"), "default");
  db().saveToDB();
  db().setValue("second", "2");
  db().saveToDB();  // two saves in a row both reach the file
  settle();
  EXPECT_FALSE(log.contains(awkward));  // only placeholders are logged
  EXPECT_TRUE(log.contains("EXEC: INSERT OR REPLACE INTO qdtable (id, value) VALUES (?, ?)"));
  EXPECT_EQ(db().getValue("gone", "default"), "null");  // re-read after the save
  reopen();
  EXPECT_EQ(db().getValue("p1ks_settins"), awkward);
  EXPECT_EQ(db().getValue(awkward), "key too");
  EXPECT_EQ(db().getValue("second"), "2");
}

TEST_F(LocalDatabaseTest, CorruptFileIsMovedAsideAndANewStoreIsMade) {
  // The file exists but does not begin with the header of an SQLite database, so it cannot be
  // opened as one.
  dir.write("is.db", std::string(4096, 'x'));
  open();
  EXPECT_TRUE(db().isOpen());
  EXPECT_TRUE(log.contains("is unusable"));
  EXPECT_TRUE(log.contains("moved aside to"));
  bool aside = false;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    aside = aside || e.path().filename().string().rfind("is.db.broken-", 0) == 0;
  EXPECT_TRUE(aside);
  db().setValue("k", "v");
  db().saveToDB();
  settle();
  reopen();
  EXPECT_EQ(db().getValue("k"), "v");
}

TEST_F(LocalDatabaseTest, StoreThatCannotBeMadeGoesOnInMemory) {
  dir.write("blocker", "a file where a folder should be");
  // A path below a regular file cannot be created, whatever the access rights are.
  file = (dir.path() / "blocker" / "is.db").string();
  open();
  EXPECT_TRUE(db().isMemoryOnly());
  db().setValue("k", "v");
  db().saveToDB();
  EXPECT_EQ(db().getValue("k"), "v");
  EXPECT_TRUE(log.contains("memory only"));
}

}  // namespace

TEST_F(LocalDatabaseTest, StoreHeldLockedByAnotherConnectionIsWaitedForAndNeverMoved) {
  open();
  db().setValue("p1ks_settins", "kept");
  db().saveToDB();
  settle();
  // Gives up the test's own connection first, so that the holder can get its exclusive lock.
  LocalDatabase::destroyForTests();
  LocalDatabase::init();

  // Another program holds the file in an exclusive transaction.
  platform::SqlConnection holder;
  bool locked = false;
  holder.openAsync(file, platform::SqlOpenMode::Update);
  holder.execute("BEGIN EXCLUSIVE", {}, "", [&](const platform::SqlResult& r) { locked = r.ok(); });
  // The lock must be in place before initDatabase starts; otherwise the store could open first and
  // nothing would be waited for.
  ASSERT_TRUE(runUntil([&] { return locked; }));

  int calls = 0;
  db().initDatabase(file, "qdtable", [&] { ++calls; });
  auto waitFor = [&](const std::function<bool()>& done) {
    // Pumps like runUntil but allows 15000 rounds, fifteen seconds or more, and looks at the
    // predicate before it sleeps.
    for (int i = 0; i < 15000 && !done(); ++i) {
      platform::runPollers();
      platform::TimerScheduler::instance().poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  // One counted wait shows that the store has met the lock, and calls still at 0 shows that it has
  // not reported itself ready.
  ASSERT_TRUE(waitFor([&] { return db().lockWaits() >= 1; }));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("is in use by another program"));
  bool released = false;
  holder.execute("COMMIT", {}, "", [&](const platform::SqlResult& r) { released = r.ok(); });
  ASSERT_TRUE(runUntil([&] { return released; }));

  // Nobody calls initDatabase again: the store has to retry by itself once the holder has
  // committed.
  ASSERT_TRUE(waitFor([&] { return calls == 1; }));
  EXPECT_TRUE(db().isOpen());
  EXPECT_EQ(db().getValue("p1ks_settins"), "kept");
  EXPECT_FALSE(log.contains("moved aside"));
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}
