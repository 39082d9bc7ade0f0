/*
 * Loads client settings from JSON files, good and bad, and checks which values end up in the
 * ClientConfig. The first test also collects the log lines, to show that a key read from a file is
 * not written to the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "serverapi/ClientConfig.h"

namespace {
struct ConfigFile {
  ConfigFile() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("kestrun_cfg_" + std::to_string(rd()) + ".json");
  }
  ~ConfigFile() {
    // The error_code form does not throw, which matters in a destructor.
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
  std::filesystem::path path;
};
}  // namespace

TEST(ClientConfigTest, FileValuesOverrideTheDefaultsAndBadFilesKeepThem) {
  std::vector<std::string> lines;
  platform::setLogSink([&](platform::LogLevel, std::string_view l) { lines.emplace_back(l); });
  ConfigFile file;
  {
    ClientConfig c;
    EXPECT_TRUE(c.loadFromFile(file.path)) << "a missing file keeps the defaults";
    EXPECT_EQ(c.registrationPassword, "muvo");
    EXPECT_EQ(c.apiKey, "");
  }
  {
    file.write(R"({"registrationpassword":"abcd","apikey":"key-secret"})");
    ClientConfig c;
    EXPECT_TRUE(c.loadFromFile(file.path));
    EXPECT_EQ(c.registrationPassword, "abcd");
    EXPECT_EQ(c.apiKey, "key-secret");
  }
  {
    // The closing brace is missing, so the text does not parse and the load reports failure; the
    // wrong type in the next block is tolerated instead.
    file.write(R"({"apikey":"key-secret", "registrationpassword": 5)");
    ClientConfig c;
    EXPECT_FALSE(c.loadFromFile(file.path));
    EXPECT_EQ(c.registrationPassword, "muvo");
  }
  {
    file.write(R"({"registrationpassword": 5})");
    ClientConfig c;
    EXPECT_TRUE(c.loadFromFile(file.path));
    EXPECT_EQ(c.registrationPassword, "muvo") << "a value that is not text is ignored";
  }
  // The sink holds a reference to lines, so it is taken out before the vector goes.
  platform::setLogSink({});
  for (const auto& l : lines) EXPECT_EQ(l.find("key-secret"), std::string::npos) << l;
}

TEST(ClientConfigTest, ShippedFileHoldsTheDefaults) {
  ClientConfig c;
  // A marker the load has to replace, so the value compared below comes from the file.
  c.apiKey = "x";
  ASSERT_TRUE(c.loadFromFile(std::filesystem::path(KESTRUN_TEST_DATA_DIR) / ".." / ".." / "config" / "client.json"));
  EXPECT_EQ(c.registrationPassword, "muvo");
  EXPECT_EQ(c.apiKey, "");
}
