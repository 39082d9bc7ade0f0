/*
 * Tests how texts are loaded, looked up and filled in, and how numbers and prices read in a
 * language. LocaTest writes small language files into a temporary folder and makes it the
 * application folder; the GeneratedLocaTest cases use the real generated assets and are skipped
 * without them. Loading ends in a callback that comes only when the virtual clock is advanced, so
 * a lookup has to follow that step. Provider and application folder are process-wide and are put
 * back at the end.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "TestSupport.h"
#include "core/localisation/LocaProvider.h"
#include "model/Resources.h"
#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"
#include "platform/files/Files.h"

using testsupport::TempFolder;

namespace {

struct LocaTest : ::testing::Test {
  VirtualTime time;
  LogCapture log;
  TempFolder app;
  // Read when the members are set up, before the constructor body changes the folder.
  std::filesystem::path oldFolder = platform::Files::applicationFolder();
  LocaTest() {
    // The raw file has more keys than the German one, and one value that is not a text, so the
    // tests can tell which file is in use and how odd entries behave.
    app.write("loca/raw/lang.json", R"({"hello": "Hey #name#", "twice": "#n# and #n#", "empty": "",
                                        "pair": "#a#/#b#", "only_raw": "raw text", "number": 5})");
    app.write("loca/de/lang.json", R"({"hello": "Hallo #name#"})");
    platform::Files::setApplicationFolder(app.path());
    LocaProvider::destroyForTests();
    LocaProvider::init();
  }
  ~LocaTest() override {
    LocaProvider::destroyForTests();
    platform::Files::setApplicationFolder(oldFolder);
  }
  LocaProvider& loca() { return *LocaProvider::Instance(); }
  // Loads a language and returns the success reported to the callback. The callback writes to
  // locals of this method, so it has to arrive within the advance below.
  bool load(const std::string& code) {
    bool result = false, called = false;
    loca().loadForDeviceLanguage(code, [&](bool ok) {
      result = ok;
      called = true;
    });
    EXPECT_FALSE(called);  // never inside the call
    time.advance(5);
    EXPECT_TRUE(called);
    return result;
  }
};

TEST_F(LocaTest, DeviceLanguageWithAFileIsActive) {
  ASSERT_TRUE(load("de"));
  EXPECT_EQ(loca().language(), "de");
  EXPECT_EQ(loca().getLocaWithArgs("hello", {{"name", "Mia"}}), "Hallo Mia");
  // German marks: a dot between the thousands and a comma before the decimals.
  EXPECT_EQ(loca().formatNumber(1234.5), "1.234,5");
}

TEST_F(LocaTest, LanguageWithoutAFileFallsBackToRawTextsAndKeepsItsCode) {
  // There is no folder for fr, so the raw texts serve, yet the code stays fr because number
  // formatting depends on it.
  ASSERT_TRUE(load("fr"));
  EXPECT_EQ(loca().language(), "fr");
  EXPECT_TRUE(log.contains("Could not load Localistion!"));
  EXPECT_EQ(loca().getLocaWithArgs("only_raw"), "raw text");
  EXPECT_EQ(loca().formatNumber(0.5), "0,5");  // numbers follow the French locale
}

TEST_F(LocaTest, ACodeThatIsNoPlainLanguageCodeNeverBuildsAPath) {
  EXPECT_FALSE(LocaProvider::isPlainLanguageCode("../../etc"));
  // Seventeen letters are too long for a code, while hyphen, underscore and capitals are accepted.
  EXPECT_FALSE(LocaProvider::isPlainLanguageCode("abcdefghijklmnopq"));
  EXPECT_TRUE(LocaProvider::isPlainLanguageCode("pt-BR_x"));
  app.write("secret/lang.json", R"({"hello": "leaked"})");
  ASSERT_TRUE(load("../../secret"));
  // Unlike fr above, a refused code is not kept: the language itself becomes raw.
  EXPECT_EQ(loca().language(), "raw");
  EXPECT_EQ(loca().getLocaWithArgs("hello", {{"name", "Mia"}}), "Hey Mia");
}

TEST_F(LocaTest, NoReadableFileReportsFailureInsteadOfHanging) {
  // This takes away the raw file too, so there is nothing to fall back to. The callback must still
  // come, with false.
  std::filesystem::remove_all(app.path() / "loca");
  EXPECT_FALSE(load("de"));
  // With the marks off, a text that is not found reads as its bare key.
  loca().setMarkNotFoundLoca(false);
  EXPECT_EQ(loca().getLocaWithArgs("hello"), "hello");
}

TEST_F(LocaTest, PlaceholdersAndMissingKeys) {
  ASSERT_TRUE(load("en"));
  EXPECT_EQ(loca().getLocaWithArgs("hello"), "Hey #name#");  // no arguments: unchanged
  EXPECT_EQ(loca().getLocaWithArgs("twice", {{"n", 3}}), "3 and 3");
  // Arguments may be spread over several maps. The number 1.5 is written as 1.5, and a name that
  // the text does not contain is ignored.
  EXPECT_EQ(loca().getLocaWithArgList("pair", {{{"a", 1.5}}, {{"b", "x"}, {"unused", 1}}}), "1.5/x");
  // The inserted value looks like the placeholder itself. Replacing until none is left would never
  // end, so inserted text is not searched again.
  EXPECT_EQ(loca().getLocaWithArgs("hello", {{"name", "#name#"}}), "Hey #name#");  // no endless replacing
  EXPECT_TRUE(loca().hasLocaKey("empty"));
  EXPECT_FALSE(loca().hasLocaKey("number"));  // not a text
  // An empty text exists as a key but counts as not found in a lookup: it gives the key between
  // question marks, or the bare key once the marks are off.
  EXPECT_EQ(loca().getLocaWithArgs("empty"), "??empty??");
  loca().setMarkNotFoundLoca(false);
  EXPECT_EQ(loca().getLocaWithArgs("empty"), "empty");
  EXPECT_EQ(loca().getLocaWithArgs("nokey"), "nokey");
}

TEST_F(LocaTest, BigNumberFormat) {
  ASSERT_TRUE(load("en"));
  struct Case {
    double value;
    const char* text;
  };
  // Up to a tenth, and from 10000 on up to a tenth of a thousand with a K.
  for (const Case& c : {// the examples of the format
                        Case{12345, "12.4K"}, Case{123456, "123.5K"}, Case{10000, "10K"}, Case{9999.95, "10K"},
                        Case{9999.9, "9,999.9"}, Case{1234, "1,234"},
                        // whole tenths stay as they are, anything above goes up
                        Case{12300, "12.3K"}, Case{12301, "12.4K"}, Case{12000, "12K"}, Case{99999, "100K"},
                        Case{1234.56, "1,234.6"}, Case{0.3, "0.3"}, Case{0.31, "0.4"}, Case{19.5, "19.5"}}) {
    EXPECT_EQ(loca().formatNumber(c.value, true), c.text) << c.value;
  }
  // Without the second argument nothing is rounded or shortened; the number just gets its marks.
  EXPECT_EQ(loca().formatNumber(1234567.25), "1,234,567.25");
}

// A file that exists but cannot be parsed is not treated like a missing one: loading reports
// success, the code is kept and the raw texts do not step in.
TEST_F(LocaTest, InvalidJsonCountsAsLoadedWithNoTexts) {
  app.write("loca/xx/lang.json", "{not json");
  ASSERT_TRUE(load("xx"));
  EXPECT_EQ(loca().language(), "xx");
  EXPECT_FALSE(loca().hasLocaKey("hello"));
}

TEST_F(LocaTest, SettingAnUnknownLanguageUsesTheFallback) {
  ASSERT_TRUE(load("de"));
  // Adds the raw texts beside the German ones, so that setLanguage has a fallback to turn to when
  // es is not loaded.
  loca().loadSomeLocaXML("loca/raw/lang.json", "raw");
  time.advance(2);
  loca().setLanguage("es");
  EXPECT_EQ(loca().language(), "raw");
  EXPECT_TRUE(log.contains("could not find language es! setting fallback language raw"));
  EXPECT_EQ(loca().getLocaWithArgs("only_raw"), "raw text");
}

TEST(LocaParserTest, BusyParserRefusesASecondLoad) {
  VirtualTime time;
  LocaJSONParser parser;
  parser.loadLocaXML("nowhere.json");
  // The first load is still pending, as the clock has not moved. Even with a file that does not
  // exist, the parser is free again after the advance.
  EXPECT_THROW(parser.loadLocaXML("nowhere.json"), std::logic_error);
  time.advance(2);
  EXPECT_FALSE(parser.loading());
}

}  // namespace

namespace {

TEST(GeneratedLocaTest, BothLanguageFilesLoadAndHoldTheCoreKeys) {
  const std::filesystem::path assets = KESTRUN_ASSET_DIR;
  // The assets come from a separate build step, so their absence skips the test instead of failing
  // it.
  if (!std::filesystem::exists(assets / "loca" / "raw" / "lang.json")) GTEST_SKIP() << "assets not generated";
  VirtualTime time;
  auto old = platform::Files::applicationFolder();
  platform::Files::setApplicationFolder(assets);
  for (const char* code : {"de", "en"}) {
    // A fresh provider for each language, so that texts of the one before cannot satisfy the
    // checks.
    LocaProvider::destroyForTests();
    LocaProvider::init();
    bool ok = false;
    LocaProvider::Instance()->loadForDeviceLanguage(code, [&](bool r) { ok = r; });
    time.advance(5);
    EXPECT_TRUE(ok) << code;
    for (const char* key : {"loading", "playerwelcome", "rating.title", "notification.retentiond1.body"}) {
      EXPECT_TRUE(LocaProvider::Instance()->hasLocaKey(key)) << code << " " << key;
    }
  }
  LocaProvider::destroyForTests();
  platform::Files::setApplicationFolder(old);
}

TEST(GeneratedLocaTest, APriceOfSeveralCurrenciesNamesThemInTheLanguageAndLogsTheTruth) {
  const std::filesystem::path assets = KESTRUN_ASSET_DIR;
  if (!std::filesystem::exists(assets / "loca" / "raw" / "lang.json")) GTEST_SKIP() << "assets not generated";
  VirtualTime time;
  auto old = platform::Files::applicationFolder();
  platform::Files::setApplicationFolder(assets);
  // One row holds the device's code, two expected prices and the log line that must name the
  // source of the texts. English has no folder of its own and an empty code names no language; in
  // both cases the raw texts serve.
  const struct {
    const char* code;
    const char* withEnergy;
    const char* withB;
    const char* line;
  } cases[] = {
      {"de", "12K + 50 Energie", "25K + 40 Diamanten", "localisation: language de, texts from loca/de/lang.json"},
      {"en", "12K + 50 energy", "25K + 40 diamonds",
       "localisation: language en has no texts of its own; the raw texts serve"},
      {"", "12K + 50 energy", "25K + 40 diamonds", "localisation: the device names no language; the raw texts serve"},
  };
  for (const auto& c : cases) {
    // A new capture in each round, so that lines logged for an earlier language do not count.
    LogCapture log;
    LocaProvider::destroyForTests();
    LocaProvider::init();
    bool ok = false;
    LocaProvider::Instance()->loadForDeviceLanguage(c.code, [&](bool r) { ok = r; });
    time.advance(5);
    ASSERT_TRUE(ok) << c.code;
    // The arguments are coins, diamonds and energy. A zero part is left out of the price, and
    // 12000 coins are shortened to 12K.
    EXPECT_EQ(ButtonFactory::getButtonCost(Resources(12000, 0, 50)), c.withEnergy) << c.code;
    EXPECT_EQ(ButtonFactory::getButtonCost(Resources(25000, 40, 0)), c.withB) << c.code;
    EXPECT_TRUE(log.contains(c.line)) << c.code;
    // Nothing claims a language was missing when its texts are the ones in use.
    EXPECT_FALSE(log.contains("could not find language")) << c.code;
    EXPECT_FALSE(log.contains("not a plain language code")) << c.code;
  }
  LocaProvider::destroyForTests();
  platform::Files::setApplicationFolder(old);
}

// What a count or a price reads in each language the game carries: one of
// a thing in the singular, several in the plural, a price said in full
// before it is paid, big numbers rounded up to a tenth in the language's
// marks.
TEST(GeneratedLocaTest, CountsAndPricesReadRightInBothLanguages) {
  const std::filesystem::path assets = KESTRUN_ASSET_DIR;
  if (!std::filesystem::exists(assets / "loca" / "raw" / "lang.json")) GTEST_SKIP() << "assets not generated";
  VirtualTime time;
  auto old = platform::Files::applicationFolder();
  platform::Files::setApplicationFolder(assets);
  struct Case {
    const char* code;
    // Filled while the array is built, so in the language loaded just before. Both expected texts
    // stand beside it, and the loop at the end picks one.
    std::string got;
    const char* en;
    const char* de;
  };
  for (const char* code : {"en", "de"}) {
    LocaProvider::destroyForTests();
    LocaProvider::init();
    bool ok = false;
    LocaProvider::Instance()->loadForDeviceLanguage(code, [&](bool r) { ok = r; });
    time.advance(5);
    ASSERT_TRUE(ok) << code;
    const bool de = std::string(code) == "de";
    auto rescues = [](int n) {
      // The count chooses the wording and the argument fills the number in: 1 gives the sentence
      // about the last rescue, which shows no number, and 2 gives the plural with its amount.
      return UILoca::countText("description.userescueitem", n, {{"amount", std::to_string(n)}});
    };
    // The button price shortens 12345 to 12.4K, or 12,4K in German, whereas the price in words
    // writes 12,000 in full and names the coins. With one of each, the three names must be
    // singular.
    const Case cases[] = {
        {code, rescues(1), "Use your last rescue?", "Deine letzte Rettung benutzen?"},
        {code, rescues(2), "Use one of your 2 rescues?", "Eine deiner 2 Rettungen benutzen?"},
        {code, ButtonFactory::getButtonCost(Resources(25000, 1, 0)), "25K + 1 diamond", "25K + 1 Diamant"},
        {code, ButtonFactory::getButtonCost(Resources(12345, 2, 0)), "12.4K + 2 diamonds", "12,4K + 2 Diamanten"},
        {code, ButtonFactory::getPriceInWords(Resources(12000, 0, 50)), "12,000 coins + 50 energy",
         "12.000 Münzen + 50 Energie"},
        {code, ButtonFactory::getPriceInWords(Resources(1, 1, 1)), "1 coin + 1 diamond + 1 energy",
         "1 Münze + 1 Diamant + 1 Energie"},
        {code, UILoca::text("besttimeequalled", {{"time", "0:59:049"}}), "Best time equalled: 0:59:049",
         "Bestzeit eingestellt: 0:59:049"},
        {code, UILoca::number(123456, true), "123.5K", "123,5K"},
        {code, UILoca::number(1234, true), "1,234", "1.234"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, de ? c.de : c.en) << c.code;
  }
  LocaProvider::destroyForTests();
  platform::Files::setApplicationFolder(old);
}

}  // namespace
