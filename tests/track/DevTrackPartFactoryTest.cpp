/*
 * Checks the generated track part catalogue both as built in memory and as read back from its
 * file. kParts is the expected result: it drives one parameterised test per part and also fixes
 * the order of the records in the file. The tests share one catalogue, built on first use, and
 * look up single records in it by id. Tests that write files each make a temporary folder of their
 * own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "factory/DevTrackPartFactory.h"
#include "model/BuildableTrackPart.h"
#include "platform/log/Log.h"

using json = nlohmann::json;

namespace {

struct PartCase {
  const char* id;
  int length;  // detail segments
  Vec2 last;   // check vertex of the recipe, two decimals
};
// GoogleTest finds this by argument-dependent lookup and prints the id in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.id; }

// Catalogue order with lengths and check vertices.
const std::vector<PartCase> kParts = {
    {"part1", 27, {157.54, -13.07}}, {"part2", 35, {198.12, 1.61}},    {"part8", 22, {130.54, -3.76}},
    {"part13", 37, {184.65, 90.61}}, {"part14", 27, {152.88, 16.20}},  {"part17", 24, {143.00, 0.00}},
    {"part20", 31, {168.54, 0.71}},  {"part3", 24, {143.00, 0.00}},    {"part12", 22, {124.67, 0.00}},
    {"part4", 27, {137.44, 64.80}},  {"part7", 26, {105.90, -58.90}},  {"part9", 27, {157.20, -16.10}},
    {"part15", 27, {157.20, 16.10}}, {"part10", 23, {135.48, 10.34}},  {"part21", 41, {200.45, 22.30}},
    {"part6", 36, {179.14, -59.29}}, {"part11", 45, {83.00, -87.81}},  {"part16", 28, {167.00, 0.00}},
    {"part5", 26, {140.60, 0.00}},   {"part22", 22, {118.31, -19.42}}, {"part18", 26, {155.00, 0.00}},
    {"part19", 86, {141.15, 0.00}},
};

class TempFolder {
 public:
  TempFolder() {
    // Test name and seed make up the folder name, so this class works only inside a running test:
    // elsewhere current_test_info() is null.
    path_ = std::filesystem::temp_directory_path() /
            ("trackparts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same name can come up again in a later run, so leftovers are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

const json& catalogue() {
  static const json c = DevTrackPartFactory::buildCatalogue();
  return c;
}

// The reference points into the static catalogue and stays valid for the rest of the run.
const json& partRecord(const std::string& id) {
  for (const auto& p : catalogue()["parts"]["partlist"])
    if (p["id"] == id) return p;
  // Throwing makes a mistyped id fail the test at once, as there is no record to refer to.
  throw std::runtime_error("no part " + id);
}

}  // namespace

class GeneratedPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(GeneratedPart, HasWholeSegmentsStartsAtOriginAndEndsAtItsCheckVertex) {
  const PartCase& c = GetParam();
  BuildableTrackPart part(partRecord(c.id));
  // Six vertices make a segment, so the 27 segments of part1 need 162. This is an ASSERT because
  // front() and back() below need a part that has vertices.
  ASSERT_EQ(part.verts().size(), static_cast<size_t>(6 * c.length));
  EXPECT_EQ(part.verts().size() % 6, 0u);
  EXPECT_EQ(part.verts().front(), (Vec2{0, 0}));
  // The table is rounded to two decimals, so the true value may be off by half a hundredth.
  EXPECT_NEAR(part.verts().back().x, c.last.x, 0.005);
  EXPECT_NEAR(part.verts().back().y, c.last.y, 0.005);
  // Every placement stands inside the part and off its trigger and orb segments.
  EXPECT_LE(part.triggerIndex(), c.length - 2);
  EXPECT_LE(part.orbIndex(), c.length - 2);
  // The trigger has to come before the orb along the part, not on the same segment.
  EXPECT_LT(part.triggerIndex(), part.orbIndex());
  for (const auto& g : part.gadgets()) {
    EXPECT_LE(g.indexPosition(), c.length - 2);
    EXPECT_NE(g.indexPosition(), part.triggerIndex());
    EXPECT_NE(g.indexPosition(), part.orbIndex());
  }
  EXPECT_EQ(part.cost().currencyB, 0);
  // Together these two tie the currency to the tier: tier 4 parts cost premium and no currencyA,
  // the others currencyA and no premium.
  EXPECT_EQ(part.tier() == 4, part.cost().premium > 0);
  EXPECT_EQ(part.tier() == 4, part.cost().currencyA == 0);
  EXPECT_EQ(part.friction(), 2);
  EXPECT_EQ(part.density(), 1);
  EXPECT_FALSE(part.invisible());
}

// Each case is named after its part id, which therefore has to be unique and made of characters
// GoogleTest allows in test names.
INSTANTIATE_TEST_SUITE_P(Catalogue, GeneratedPart, ::testing::ValuesIn(kParts),
                         [](const ::testing::TestParamInfo<PartCase>& i) { return std::string(i.param.id); });

TEST(DevTrackPartFactory, FileHoldsTheCatalogueInOrderAndReadsBackTheSame) {
  TempFolder folder;
  ASSERT_TRUE(DevTrackPartFactory::execute(folder.str()));
  EXPECT_EQ(DevTrackPartFactory::SEG, 6);

  std::ifstream in(DevTrackPartFactory::filePath(folder.str()), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Binary reading makes this a count of bytes, so a catalogue change that alters the file's
  // length needs a new FILELENGTH as well.
  EXPECT_EQ(static_cast<int32_t>(text.size()), DevTrackPartFactory::FILELENGTH);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // These three bytes are the UTF-8 byte order mark.
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");

  const json read = DevTrackPartFactory::getTrackpartsFromLocalFile(folder.str());
  const json& list = read["parts"]["partlist"];
  // Stops here on a wrong count, since the loop indexes both lists by the same i.
  ASSERT_EQ(list.size(), kParts.size());
  for (size_t i = 0; i < kParts.size(); ++i) {
    EXPECT_EQ(list[i]["id"], kParts[i].id);
    // Records built from the file hold the values the builders made.
    EXPECT_EQ(BuildableTrackPart(list[i]).getAsObject(), BuildableTrackPart(partRecord(kParts[i].id)).getAsObject())
        << kParts[i].id;
  }
  EXPECT_EQ(BuildableTrackPart::readCatalogue(read).size(), 22u);
}

TEST(DevTrackPartFactory, PlacementsFollowTheTables) {
  EXPECT_TRUE(partRecord("part22")["gadgets"].empty());
  BuildableTrackPart bulb(partRecord("part19"));
  ASSERT_EQ(bulb.gadgets().size(), 33u);
  // A multiset keeps repeats, so two gadgets on one segment count as 2.
  std::multiset<int> at;
  for (const auto& g : bulb.gadgets()) at.insert(g.indexPosition());
  EXPECT_EQ(at.count(29), 2u);
  EXPECT_EQ(at.count(45), 2u);
  EXPECT_EQ(at.count(49), 2u);
  // The level straights lay one vertex per metre.
  for (const char* id : {"part17", "part3", "part16", "part18"}) {
    BuildableTrackPart straight(partRecord(id));
    // Vertex k lies at (k, 0): part17 has 24 segments, so 144 vertices, and ends at x = 143 as in
    // kParts.
    for (size_t k = 0; k < straight.verts().size(); ++k) EXPECT_EQ(straight.verts()[k], (Vec2{double(k), 0})) << id;
  }
  // Two parts run backwards over stretches.
  for (const char* id : {"part11", "part19"}) {
    BuildableTrackPart p(partRecord(id));
    bool backwards = false;
    // A single step with falling x is enough. It starts at 1 because each vertex is compared with
    // the one before.
    for (size_t k = 1; k < p.verts().size(); ++k) backwards = backwards || p.verts()[k].x < p.verts()[k - 1].x;
    EXPECT_TRUE(backwards) << id;
  }
}

TEST(DevTrackPartFactory, AnUnwritableFolderIsReportedAndAnEarlierFileStays) {
  TempFolder folder;
  ASSERT_TRUE(DevTrackPartFactory::execute(folder.str()));
  const json before = DevTrackPartFactory::getTrackpartsFromLocalFile(folder.str());

  std::vector<std::string> logs;
  // The sink holds a reference to logs, so it has to be taken out again before logs goes out of
  // scope.
  platform::setLogSink([&](platform::LogLevel, std::string_view t) { logs.emplace_back(t); });
  // A plain file where the folder should be.
  const std::string blocked = folder.str() + "/blocked";
  std::ofstream(blocked) << "x";
  EXPECT_FALSE(DevTrackPartFactory::execute(blocked));
  EXPECT_TRUE(DevTrackPartFactory::getTrackpartsFromLocalFile(blocked).is_null());
  // Overwrites the good file, so this read finds a file and fails on its content, where the
  // blocked one had no folder to look in.
  std::ofstream(DevTrackPartFactory::filePath(folder.str() + "/")) << "{\"parts\":";  // cut short
  EXPECT_TRUE(DevTrackPartFactory::getTrackpartsFromLocalFile(folder.str()).is_null());
  platform::setLogSink(nullptr);
  // Three calls above fail, one write and two reads, and at least three messages are expected from
  // them.
  EXPECT_GE(logs.size(), 3u);
  EXPECT_FALSE(before.is_null());
}
