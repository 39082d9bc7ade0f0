/*
 * Checks the tutorial data against the atlas and the two language files it refers to. The first
 * test walks the sequences and their steps and resolves the names found there: step types, text
 * keys, pictures and other sequences. The second looks at the steps in which the player tries out
 * leaning the car and at the words of their bubbles.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AssetFiles.h"

using namespace assetfiles;

TEST(TutorialTest, SequencesAreWellFormedAndUseExistingPicturesAndTexts) {
  nlohmann::json tutorial = readJson(outDir() / "tutorial" / "tutorial.json");
  ASSERT_TRUE(tutorial.is_array());
  const std::set<std::string> types = {"showtext",         "pressbutton",     "waitforevent", "pausegame",
                                       "stateevent",       "showimage",       "gamevent",     "rotation",
                                       "invertedrotation", "rotationsetting", "markarea"};
  nlohmann::json pictures = atlas("tutorial")["frames"];
  nlohmann::json raw = readJson(outDir() / "loca" / "raw" / "lang.json");
  nlohmann::json de = readJson(outDir() / "loca" / "de" / "lang.json");
  std::set<std::string> ids;
  for (const nlohmann::json& seq : tutorial) {
    ASSERT_TRUE(seq.is_object());
    std::string id = seq.value("id", "");
    SCOPED_TRACE(id);
    // insert reports false in second when the id is already in the set, which exposes a duplicate.
    EXPECT_TRUE(ids.insert(id).second) << "sequence listed twice";
    EXPECT_FALSE(seq.value("startevent", "").empty());
    if (seq.contains("mandatorytutorial")) {
      EXPECT_TRUE(seq["mandatorytutorial"].is_string());
    }
    ASSERT_TRUE(seq["steps"].is_array());
    EXPECT_FALSE(seq["steps"].empty());
    for (const nlohmann::json& step : seq["steps"]) {
      EXPECT_TRUE(types.count(step.value("type", ""))) << step.dump();
      if (step.contains("loca")) {
        std::string key = step["loca"];
        EXPECT_TRUE(raw.contains(key)) << key;
        EXPECT_TRUE(de.contains(key)) << key;
      }
      if (step.contains("image")) {
        std::string list = step["image"];
        // Splits the comma-separated picture list. For "a,b" it takes "a" from 0 to 1, then "b"
        // from 2 to 3, and start becomes 4, which ends the loop. Because of <=, an empty list or a
        // trailing comma yields an empty name, and that is looked up as well.
        for (size_t start = 0; start <= list.size();) {
          size_t comma = std::min(list.find(',', start), list.size());
          std::string name = list.substr(start, comma - start);
          EXPECT_TRUE(pictures.contains(name)) << name;
          start = comma + 1;
        }
      }
    }
  }
  for (const char* needed : {"startrace", "startrace2", "startrace3", "quests", "carmaintenance", "buytrackpart"})
    EXPECT_TRUE(ids.count(needed)) << needed;
  // A second pass, because a sequence may name one that stands later in the file; the ids are
  // complete only after the first loop.
  for (const nlohmann::json& seq : tutorial)
    if (seq.contains("mandatorytutorial")) {
      EXPECT_TRUE(ids.count(seq["mandatorytutorial"])) << seq["id"];
    }
}

// A try-out of the flying controls ends only once the car was leaned both
// ways: its bubble says so, in every language, and does not just repeat
// the picture before it.
TEST(TutorialTest, TheLeanTryOutsBubbleSaysItWaitsForBothWays) {
  nlohmann::json tutorial = readJson(outDir() / "tutorial" / "tutorial.json");
  struct Language {
    const char* folder;
    std::vector<std::string> words;  // the two sides, as the texts name them
  };
  const Language languages[] = {{"raw", {"left", "right", "both"}}, {"de", {"linke", "rechte", "beide"}}};
  int tryOuts = 0;
  for (const nlohmann::json& seq : tutorial) {
    // Starts empty for each sequence, so a try-out without a text key in first place fails the
    // comparison below too.
    std::string before;
    for (const nlohmann::json& step : seq["steps"]) {
      const std::string type = step.value("type", ""), key = step.value("loca", "");
      if (type == "rotation" || type == "invertedrotation") {
        ++tryOuts;
        SCOPED_TRACE(seq.value("id", "") + ": " + key);
        EXPECT_NE(key, before) << "the try-out repeats the bubble before it";
        for (const Language& l : languages) {
          // A key the language lacks gives an empty text, which ends the test before the word
          // search.
          const std::string text = readJson(outDir() / "loca" / l.folder / "lang.json").value(key, "");
          ASSERT_FALSE(text.empty()) << l.folder;
          for (const std::string& word : l.words)
            EXPECT_NE(text.find(word), std::string::npos) << l.folder << ": " << text;
        }
      }
      // Steps without a text leave this alone, so a try-out is compared with the last text shown
      // even when silent steps lie between.
      if (!key.empty()) before = key;
    }
  }
  // If no step had one of the two types, the loop would check nothing and pass; this rules that
  // out.
  EXPECT_GE(tryOuts, 1);
}
