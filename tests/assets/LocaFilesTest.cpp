/*
 * Reads the English (raw) and German language files straight from the output folder and compares
 * them as JSON, without the game's text classes. One test compares the two key sets in both
 * directions, the other pins the wording of the start-up texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetFiles.h"

using namespace assetfiles;

// The game shows the texts of one language file only (no per-key fallback),
// so the German file must hold every key of the English one.
TEST(LocaFilesTest, BothLanguageFilesAreFlatAndHoldTheSameKeys) {
  nlohmann::json raw = readJson(outDir() / "loca" / "raw" / "lang.json");
  nlohmann::json de = readJson(outDir() / "loca" / "de" / "lang.json");
  ASSERT_TRUE(raw.is_object());
  ASSERT_TRUE(de.is_object());
  for (auto& [key, text] : raw.items()) {
    // A nested object or a number fails here, which is what keeps the file flat.
    EXPECT_TRUE(text.is_string()) << key;
    EXPECT_TRUE(de.contains(key)) << "no German text for " << key;
  }
  // The loop above finds keys that German lacks; this one finds German keys that English lacks.
  // Together they make the two key sets equal.
  for (auto& [key, text] : de.items()) {
    EXPECT_TRUE(text.is_string()) << key;
    EXPECT_TRUE(raw.contains(key)) << "no English text for " << key;
  }
}

TEST(LocaFilesTest, StartUpTextsAreThoseOfTheLoadingScreens) {
  struct Row {
    const char *key, *raw, *de;
  };
  const Row rows[] = {
      {"loading", "Loading...", "Lade..."},
      {"testingping", "Hello?", "Hallo?"},
      {"Login...", "Login", "Login"},
      {"playerwelcome", "Hey #name#", "Hey #name#"},
      {"loadingcars", "Loading Cars", "Lade Racer"},
      {"loadingitems", "Loading Items", "Lade Items"},
      {"loadingrules", "Loading Rules", "Lade Regeln"},
      {"loadingtrackrules", "Loading Track Rules", "Lade Streckenregeln"},
      {"loadingtrackparts", "Loading Track Parts", "Lade Rennabschnitte"},
      {"loadingtrack", "Loading Your Track", "Lade deine Rennstrecke"},
      {"finished", "Finished!", "Finish!"},
      {"backflip", "Back Flip!", "Rückwärtssalto!"},
      {"frontflip", "Front Flip!", "Vorwärtssalto!"},
      {"airtime", "Airtime", "Flugzeit"},
  };
  nlohmann::json raw = readJson(outDir() / "loca" / "raw" / "lang.json");
  nlohmann::json de = readJson(outDir() / "loca" / "de" / "lang.json");
  for (const Row& r : rows) {
    // A missing key reads as the empty string and so fails against the expected text, which is not
    // empty in these rows.
    EXPECT_EQ(raw.value(r.key, ""), r.raw) << r.key;
    EXPECT_EQ(de.value(r.key, ""), r.de) << r.key;
  }
  // loading tips are read from 1 up to the first gap
  EXPECT_TRUE(raw.contains("tip.loading.1"));
}
