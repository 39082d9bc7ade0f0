/*
 * Runs SqlConnection against real SQLite files in a temporary folder. Opens, statements and closes
 * are queued on the connection and done by its worker, while the outcomes reach callbacks only as
 * the test pumps the pollers. A typical test therefore queues everything first, calls waitIdle
 * until nothing is pending, and then reads the SqlResult list that a Results collector filled.
 * Indexes into that list rely on delivery in issue order, and calls made without a callback leave
 * no entry in it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/sql/SqlConnection.h"
#include "support/Pump.h"
#include "support/TempFolder.h"

using testsupport::pumpPollersFor;
using testsupport::pumpPollersUntil;

using testsupport::TempFolder;

using platform::SqlConnection;
using platform::SqlOpenMode;
using platform::SqlResult;
using platform::SqlValue;

namespace {

// Collects every result in delivery order.
struct Results {
  std::vector<SqlResult> all;
  // The callback holds a pointer to this collector, so the Results must stay in place and alive
  // until the last result using it has been delivered.
  platform::SqlCallback add() {
    return [this](const SqlResult& r) { all.push_back(r); };
  }
};

const char* kCreate = "CREATE TABLE IF NOT EXISTS qdtable (id TEXT PRIMARY KEY, value TEXT)";

}  // namespace

class SqlConnectionTest : public ::testing::Test {
 protected:
  TempFolder tmp;
  // Built from tmp, which must therefore stay declared above it: members are initialised in
  // declaration order.
  std::string dbPath = (tmp.path() / "is.db").string();
  Results results;

  // Pumping is what delivers results, so this both waits and runs the callbacks. ASSERT_TRUE
  // returns from this helper only; after a timeout the test body carries on and its own checks
  // fail too.
  void waitIdle(SqlConnection& c) {
    ASSERT_TRUE(pumpPollersUntil([&] { return c.pending() == 0; }));
  }
};

// Writes through one connection, closes it, and reads the row back through a second one, so the
// value must have reached the file. The second open uses Update, which has to find the file the
// first one created.
TEST_F(SqlConnectionTest, StoreRoundTripAcrossConnections) {
  {
    SqlConnection c;
    c.openAsync(dbPath, SqlOpenMode::Create, results.add());
    c.execute(kCreate, {}, "create", results.add());
    c.execute("INSERT OR REPLACE INTO qdtable (id, value) VALUES (?, ?)",
              {std::string("hosturl"), std::string("http://127.0.0.1:8030")}, "put", results.add());
    c.close(results.add());
    waitIdle(c);
    // Open, create, put and close have each reported here; streaming the tag and text shows which
    // one failed.
    for (const SqlResult& r : results.all) EXPECT_TRUE(r.ok()) << r.tag << ": " << r.errorText;
    EXPECT_FALSE(c.isOpen());
  }
  SqlConnection c;
  Results again;
  c.openAsync(dbPath, SqlOpenMode::Update, again.add());
  c.execute("SELECT id, value FROM qdtable WHERE id = ?", {std::string("hosturl")}, "get", again.add());
  waitIdle(c);
  // Entry 0 is the open and entry 1 the select. The fatal assert guards the index below.
  ASSERT_EQ(again.all.size(), 2u);
  EXPECT_TRUE(c.isOpen());
  const SqlResult& got = again.all[1];
  EXPECT_EQ(got.tag, "get");
  ASSERT_EQ(got.rows.size(), 1u);
  EXPECT_EQ(platform::sqlText(got.rows[0].at("value")), "http://127.0.0.1:8030");
}

// Text with quotes, SQL, a line break, non-ASCII letters and a zero byte must come back byte for
// byte. The explicit length 8 keeps the part after the zero byte, which a plain C string would cut
// to "nul".
TEST_F(SqlConnectionTest, BoundParametersAreStoredLiterally) {
  const std::vector<std::string> nasty = {"it's",        "\"quoted\"", "x'); DROP TABLE qdtable; --",
                                          "multi\nline", "ünïcödé €",  std::string("nul\0byte", 8)};
  SqlConnection c;
  c.openAsync(dbPath, SqlOpenMode::Create);
  c.execute(kCreate);
  for (std::size_t i = 0; i < nasty.size(); ++i) {
    c.execute("INSERT INTO qdtable (id, value) VALUES (?, ?)", {std::string("k") + std::to_string(i), nasty[i]});
  }
  // The keys run from k0 to k5, so text order equals insertion order and row i matches nasty[i].
  // With more than ten entries k10 would sort before k2 and break the pairing.
  c.execute("SELECT id, value FROM qdtable ORDER BY id", {}, "all", results.add());
  waitIdle(c);
  // Only the select was given a callback. An insert that failed unnoticed would show up as a
  // missing row in the size check.
  ASSERT_EQ(results.all.size(), 1u);
  const auto& rows = results.all[0].rows;
  ASSERT_EQ(rows.size(), nasty.size());
  for (std::size_t i = 0; i < nasty.size(); ++i) EXPECT_EQ(platform::sqlText(rows[i].at("value")), nasty[i]);
}

TEST_F(SqlConnectionTest, ValueKindsRoundTrip) {
  SqlConnection c;
  c.openAsync(dbPath, SqlOpenMode::Create);
  // Columns without a declared type make SQLite keep the kind of each bound value instead of
  // converting it.
  c.execute("CREATE TABLE t (a, b, c, d)");
  c.execute("INSERT INTO t VALUES (?, ?, ?, ?)",
            {SqlValue{std::int64_t{9007199254740993}}, SqlValue{2.5}, SqlValue{std::string("txt")}, SqlValue{}});
  c.execute("SELECT a, b, c, d FROM t", {}, "q", results.add());
  waitIdle(c);
  ASSERT_EQ(results.all.size(), 1u);
  ASSERT_EQ(results.all[0].rows.size(), 1u);
  const auto& row = results.all[0].rows[0];
  // 9007199254740993 is 2^53 + 1, which a double cannot hold. Had the integer passed through one,
  // it would come back as 9007199254740992.
  EXPECT_EQ(std::get<std::int64_t>(row.at("a")), 9007199254740993);
  EXPECT_DOUBLE_EQ(std::get<double>(row.at("b")), 2.5);
  EXPECT_EQ(std::get<std::string>(row.at("c")), "txt");
  EXPECT_TRUE(platform::sqlIsNull(row.at("d")));
}

// Fifty inserts and one select are queued without waiting in between. The tags show that results
// arrive in issue order, and the stored numbers show that the statements also ran in that order.
TEST_F(SqlConnectionTest, StatementsRunAndReportInIssueOrder) {
  SqlConnection c;
  c.openAsync(dbPath, SqlOpenMode::Create);
  c.execute("CREATE TABLE log (n INTEGER)");
  for (int i = 0; i < 50; ++i) {
    c.execute("INSERT INTO log (n) VALUES (?)", {std::int64_t{i}}, "ins" + std::to_string(i), results.add());
  }
  // With no deletions, rowid grows with each insert, so this order is the order in which the
  // inserts were executed.
  c.execute("SELECT n FROM log ORDER BY rowid", {}, "read", results.add());
  waitIdle(c);
  ASSERT_EQ(results.all.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(results.all[i].tag, "ins" + std::to_string(i));
  const auto& rows = results.all[50].rows;
  ASSERT_EQ(rows.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(std::get<std::int64_t>(rows[i].at("n")), i);
}

TEST_F(SqlConnectionTest, ResultsArriveOnlyThroughThePoller) {
  SqlConnection c;
  c.openAsync(dbPath, SqlOpenMode::Create, results.add());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker thread's real time to finish the open
  // Nothing has been pumped yet, so the callback must not have run even if the open is done, and
  // the request must still count as pending.
  EXPECT_TRUE(results.all.empty());
  EXPECT_EQ(c.pending(), 1u);
  waitIdle(c);
  EXPECT_EQ(results.all.size(), 1u);
}

TEST_F(SqlConnectionTest, ErrorsCarryTheTagAndTheQueueGoesOn) {
  struct Case {
    const char* sql;
    std::vector<SqlValue> params;
    const char* tag;
  };
  // Each entry fails for a different reason. SQLite alone would treat an unbound parameter as NULL
  // and compile just the first of two statements, so those two errors need checks by the
  // connection itself. The last entry repeats a primary key inserted before the loop.
  const Case bad[] = {
      {"SELEC nonsense", {}, "syntax"},
      {"SELECT * FROM missing_table", {}, "notable"},
      {"SELECT ?", {}, "tooFewParams"},
      {"SELECT 1; SELECT 2", {}, "twoStatements"},
      {"INSERT INTO qdtable (id, value) VALUES ('dup', 'a')", {}, "dup"},
  };
  SqlConnection c;
  c.openAsync(dbPath, SqlOpenMode::Create);
  c.execute(kCreate);
  c.execute("INSERT INTO qdtable (id, value) VALUES ('dup', 'a')");
  for (const Case& k : bad) c.execute(k.sql, k.params, k.tag, results.add());
  // A valid statement behind the five failures shows that an error does not block the queue.
  c.execute("SELECT 1 AS one", {}, "after", results.add());
  waitIdle(c);
  ASSERT_EQ(results.all.size(), std::size(bad) + 1);
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(bad[i].tag);
    EXPECT_EQ(results.all[i].tag, bad[i].tag);
    EXPECT_FALSE(results.all[i].ok());
    EXPECT_NE(results.all[i].errorCode, 0);
    EXPECT_FALSE(results.all[i].errorText.empty());
  }
  EXPECT_TRUE(results.all.back().ok());
  EXPECT_EQ(results.all.back().rows.size(), 1u);
}

TEST_F(SqlConnectionTest, FileOfRandomBytesReportsAnError) {
  {
    // The inner block closes the stream, so all bytes are written out before SQLite opens the
    // file. The fixed seed gives the same bytes on each run.
    std::ofstream out(dbPath, std::ios::binary);
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng() & 0xff));
  }
  SqlConnection c;
  c.openAsync(dbPath, SqlOpenMode::Create, results.add());
  c.execute(kCreate, {}, "create", results.add());
  waitIdle(c);
  ASSERT_EQ(results.all.size(), 2u);
  EXPECT_FALSE(results.all[0].ok());
  // This is SQLITE_NOTADB. SQLite does not read the header when a file is merely opened, so for
  // the open itself to report this, it has to touch the contents.
  EXPECT_EQ(results.all[0].errorCode, 26);  // not a database
  // A statement queued behind a failed open still gets its own failed result with its tag, so a
  // caller waiting for it is not left hanging.
  EXPECT_FALSE(results.all[1].ok());
  EXPECT_EQ(results.all[1].tag, "create");
  EXPECT_FALSE(c.isOpen());
}

// Update mode must report an absent file as an error instead of creating an empty database.
TEST_F(SqlConnectionTest, MissingFileWithoutCreateModeFails) {
  SqlConnection c;
  c.openAsync((tmp.path() / "nope.db").string(), SqlOpenMode::Update, results.add());
  waitIdle(c);
  ASSERT_EQ(results.all.size(), 1u);
  EXPECT_FALSE(results.all[0].ok());
}

TEST_F(SqlConnectionTest, CallbackMayDestroyTheConnection) {
  auto c = std::make_unique<SqlConnection>();
  bool second = false;
  // The callback deletes the connection that is delivering to it, with "later" still queued.
  // Delivery must not touch the connection after this returns, and the queued callback must be
  // dropped.
  c->openAsync(dbPath, SqlOpenMode::Create, [&](const SqlResult&) { c.reset(); });
  c->execute("SELECT 1", {}, "later", [&](const SqlResult&) { second = true; });
  ASSERT_TRUE(pumpPollersUntil([&] { return c == nullptr; }));
  // Pumps on for a while, so that a result wrongly kept for the destroyed connection would get its
  // chance to arrive.
  pumpPollersFor(50);
  EXPECT_FALSE(second);
}
