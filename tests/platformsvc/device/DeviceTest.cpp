/*
 * Checks what Device reports about the system, language, screen and memory, and how
 * NumberFormatter writes numbers for a locale. Most cases stand in tables of input and expected
 * text, with a trace naming the failing row. The language and log tests change process-wide state,
 * the environment and the log sink, and put it back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/NumberFormatter.h"
#include "platform/log/Log.h"

using platform::Device;
using platform::NumberFormatter;

TEST(Device, DesktopBuildReportsTheDevelopmentPlatform) {
  std::string os = Device::osName();
  std::string first3 = os.substr(0, 3);
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(first3.begin(), first3.end(), first3.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(first3, "win");
  static_assert(platform::kOsName.substr(0, 7) == "Windows");
  EXPECT_EQ(Device::frameRate(), 60);
}

TEST(Device, LanguageFromLocaleValues) {
  struct Case {
    const char* value;
    const char* code;
  };
  // The language is the part before the first separator, in lower case: "pt-BR.utf8@x" gives "pt"
  // and "ES_es" gives "es". "C" and "POSIX" name no language, and text that is not shaped like a
  // code, such as the 17 letters before "_X", gives an empty result.
  const Case cases[] = {
      {"de_DE.UTF-8", "de"},
      {"en_US", "en"},
      {"fr", "fr"},
      {"pt-BR.utf8@x", "pt"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"de DE", ""},
      {"../../etc", ""},
      {"abcdefghijklmnopq_X", ""},
      {"ES_es", "es"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Device::languageFromLocale(c.value), c.code);
  }
}

TEST(Device, LanguageFollowsTheEnvironmentInPosixOrder) {
  // All three variables are cleared first so that the machine's own locale cannot decide the
  // result. An empty saved value stands for "was not set" and is unset again at the end.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    saved.emplace_back(n, std::getenv(n) ? std::getenv(n) : "");
    ::unsetenv(n);
  }
  EXPECT_EQ(Device::language(), "");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Device::language(), "de");
  ::setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(Device::language(), "it");
  // The override wins over the environment. Setting it to an empty string removes it, and LC_ALL
  // decides again.
  Device::setLanguageOverride("fr");
  EXPECT_EQ(Device::language(), "fr");
  Device::setLanguageOverride("");
  EXPECT_EQ(Device::language(), "it");
  for (auto& [n, v] : saved) {
    if (v.empty()) ::unsetenv(n.c_str());
    else ::setenv(n.c_str(), v.c_str(), 1);
  }
}

TEST(Device, ScreenLaunchArgumentsSettingsAndMemory) {
  Device::setScreenResolution(1280, 720);
  EXPECT_EQ(Device::screenWidth(), 1280);
  EXPECT_EQ(Device::screenHeight(), 720);
  Device::setLaunchArguments({"--app-folder", "/x"});
  EXPECT_EQ(Device::launchArguments().size(), 2u);

  std::vector<std::string> lines;
  platform::setLogSink([&](platform::LogLevel, std::string_view l) { lines.emplace_back(l); });
  // On this build the call shows itself only as one log line, so the sink is in place just around
  // it.
  Device::openAppSettings();
  platform::setLogSink({});
  EXPECT_EQ(lines.size(), 1u);

  auto m = Device::memory();
  EXPECT_GT(m.residentBytes, 0u);
  EXPECT_GE(m.virtualBytes, m.residentBytes);
}

TEST(NumberFormatter, GroupingDecimalMarkAndNoTrailingZeros) {
  struct Case {
    const char* locale;
    double value;
    const char* text;
  };
  // Values are rounded to two decimals before grouping: 999.999 becomes 1000 and gets its
  // separator, and -0.001 becomes 0 without a sign. The French group mark is a no-break space in
  // UTF-8. Its literal is split because the digits after \xA0 would otherwise be read as part of
  // the hex escape.
  const Case cases[] = {
      {"en", 1234, "1,234"},
      {"en", 1234.5, "1,234.5"},
      {"en", 1234567.891, "1,234,567.89"},
      {"en", 12.4, "12.4"},
      {"en", 10, "10"},
      {"en", 0, "0"},
      {"en", -9876.5, "-9,876.5"},
      {"en", 999.999, "1,000"},
      {"en", -0.001, "0"},
      {"de", 1234.5, "1.234,5"},
      {"de", 1200, "1.200"},
      {"de_DE", 0.25, "0,25"},
      {"fr", 1234.5,
       "1\xC2\xA0"
       "234,5"},
      {"raw", 1234.5, "1,234.5"},
      {"", 100000, "100,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.value));
    EXPECT_EQ(NumberFormatter(c.locale).format(c.value), c.text);
  }
}

TEST(NumberFormatter, UnknownCodesFallBackToTheDefaultLocale) {
  NumberFormatter f("xx");
  EXPECT_EQ(f.requestedLocale(), "xx");
  EXPECT_EQ(f.actualLocale(), "en");
  // "raw" is not a known locale, though it formats like "en" in the table above, through the same
  // fallback.
  EXPECT_FALSE(NumberFormatter::isKnownLocale("raw"));
  EXPECT_TRUE(NumberFormatter::isKnownLocale("de"));
  // The third argument keeps trailing zeros, so 3 fills both decimals.
  NumberFormatter keep("en", 2, true);
  EXPECT_EQ(keep.format(3), "3.00");
  EXPECT_EQ(NumberFormatter("en").format(std::nan("")), "NaN");
}
