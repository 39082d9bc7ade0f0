// The local store held locked by another program while the game starts: the
// game waits a few seconds at most, goes on to its main menu with settings in
// memory, keeps trying in the background, and once the lock is gone opens the
// store with what it held before and what the game saved meanwhile.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "context/ApplicationContext.h"
#include "core/utils/LocalDatabase.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/sql/SqlConnection.h"
#include "support/InProcessGame.h"

namespace {

class LockedStoreInGame : public testsupport::InProcessGame {
 protected:
  LockedStoreInGame() : InProcessGame("lockedstore") {}

  std::string storeFile() const { return platform::Files::inStorageFolder(ApplicationContext::DB_FILE_NAME).string(); }
  // Runs one statement on `c` to its end, on the frame clock.
  bool run(platform::SqlConnection& c, const std::string& sql, std::vector<platform::SqlValue> params = {},
           platform::SqlResult* out = nullptr) {
    bool done = false, ok = false;
    c.execute(sql, std::move(params), "", [&](const platform::SqlResult& r) {
      done = true;
      ok = r.ok();
      if (out) *out = r;
    });
    return runUntil([&] { return done; }, 20) && ok;
  }
  // The rows of the store file, read by a connection of its own.
  std::map<std::string, std::string> fileRows() {
    platform::SqlConnection reader;
    reader.openAsync(storeFile(), platform::SqlOpenMode::Read);
    platform::SqlResult r;
    EXPECT_TRUE(run(reader, "SELECT id, value FROM qdtable", {}, &r));
    std::map<std::string, std::string> rows;
    for (const auto& row : r.rows) rows[platform::sqlText(row.at("id"))] = platform::sqlText(row.at("value"));
    return rows;
  }

  void beforeStart() override {
    platform::setLogSink([this](platform::LogLevel, std::string_view line) {
      std::lock_guard<std::mutex> lock(logMutex);
      logLines.emplace_back(line);
    });
    // A store of an earlier run, then held by another program in an
    // exclusive transaction for as long as the test likes.
    holder = std::make_unique<platform::SqlConnection>();
    holder->openAsync(storeFile(), platform::SqlOpenMode::Create);
    ASSERT_TRUE(run(*holder, "CREATE TABLE qdtable (id TEXT PRIMARY KEY, value TEXT)"));
    ASSERT_TRUE(run(*holder, "INSERT INTO qdtable (id, value) VALUES (?, ?)",
                    {std::string("earlierrun"), std::string("kept")}));
    ASSERT_TRUE(run(*holder, "BEGIN EXCLUSIVE"));
  }
  void TearDown() override {
    platform::setLogSink({});
    InProcessGame::TearDown();
  }
  bool logged(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex);
    for (const auto& l : logLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<platform::SqlConnection> holder;
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

}  // namespace

TEST_F(LockedStoreInGame, StartUpGoesOnWithoutTheStoreAndOpensItOnceItIsFree) {
  // Without the bound the game would stay on its loading screen for as long
  // as the lock lasts.
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); }, 60)) << machine->currentName();
  LocalDatabase* store = LocalDatabase::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->isOpeningInBackground());
  EXPECT_TRUE(logged("is in use by another program"));
  EXPECT_TRUE(logged("the game goes on with settings in memory and keeps trying to open it in the background"));
  // The game saved its server address meanwhile; it waits in memory.
  const std::string host = store->getValue("hosturl");
  EXPECT_FALSE(host.empty());
  EXPECT_FALSE(store->findValue("earlierrun").has_value());

  // The other program lets go: the store opens in the background.
  ASSERT_TRUE(run(*holder, "COMMIT"));
  holder.reset();
  ASSERT_TRUE(runUntil([&] { return store->isOpen() && store->pendingStatements() == 0; }, 60));
  EXPECT_TRUE(inMainMenu());
  EXPECT_TRUE(logged("opened in the background"));
  EXPECT_EQ(store->getValue("earlierrun"), "kept");
  EXPECT_EQ(store->getValue("hosturl"), host);
  // Nothing the file held is lost, and what the game saved meanwhile is in it.
  const auto rows = fileRows();
  EXPECT_EQ(rows.count("earlierrun") ? rows.at("earlierrun") : "", "kept");
  EXPECT_EQ(rows.count("hosturl") ? rows.at("hosturl") : "", host);
  EXPECT_FALSE(logged("moved aside"));
  for (const auto& e : std::filesystem::directory_iterator(folder / "client"))
    EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}
