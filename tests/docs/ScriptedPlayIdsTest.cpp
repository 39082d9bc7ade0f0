#include <gtest/gtest.h>

#include "DocText.h"

// docs/scripted-play.md's table of button ids is what script writers tap by:
// an id there that no button has sends them to a failed step, and a button
// the repository's own plays tap but the table leaves out is one they cannot
// find.
namespace {
const char* const kIdHeading = "## Button ids";

std::vector<std::string> tableIds() {
  return doctext::tableColumnCodes(doctext::readFile(doctext::repositoryRoot() / "docs" / "scripted-play.md"),
                                   kIdHeading, 1);
}
}  // namespace

TEST(ScriptedPlayIds, EveryIdOfTheTableIsOneTheGamesSourcesGiveAButton) {
  const std::set<std::string> literals = doctext::sourceLiterals(doctext::repositoryRoot() / "src");
  const std::vector<std::string> ids = tableIds();
  ASSERT_GT(ids.size(), 40u) << "the id table of docs/scripted-play.md was not found under \"" << kIdHeading << "\"";
  for (const std::string& id : ids)
    EXPECT_EQ(doctext::unknownId(id, literals), "") << "docs/scripted-play.md names \"" << id << "\"";
}

TEST(ScriptedPlayIds, EveryButtonThePlayScriptsTapIsInTheTable) {
  const std::vector<std::string> ids = tableIds();
  int taps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(doctext::repositoryRoot() / "scripts" / "play")) {
    if (entry.path().extension() != ".txt") continue;
    for (const doctext::Tap& tap : doctext::tappedIds(doctext::readFile(entry.path()))) {
      ++taps;
      EXPECT_TRUE(doctext::tableCovers(ids, tap.id))
          << entry.path().filename().string() << ":" << tap.line << " taps \"" << tap.id
          << "\", which docs/scripted-play.md's id table does not list";
    }
  }
  EXPECT_GT(taps, 10);
}

// The checks themselves, on a small made-up source and table: they must see
// a renamed id, an id only in a comment, a pattern without its prefix and a
// tap outside the table.
TEST(ScriptedPlayIds, TheChecksSeeWhatIsMissing) {
  const std::set<std::string> literals = doctext::stringLiterals(R"src(
    static constexpr const char* RACE_ID = "startrace";  // was "oldrace"
    static constexpr const char* PREFIX = "settings.";
    /* "commented" */ addRow("music", 'x');
    setId("buycar." + id);
    auto raw = R"x(rawid)x";
  )src");
  struct Case {
    const char* id;
    bool known;
  };
  for (const Case& c : {Case{"startrace", true}, Case{"oldrace", false}, Case{"commented", false},
                        Case{"settings.music", true}, Case{"settings.sound", false}, Case{"buycar.<car id>", true},
                        Case{"sellcar.<car id>", false}, Case{"rawid", true}, Case{"<n>", false}}) {
    EXPECT_EQ(doctext::unknownId(c.id, literals).empty(), c.known) << c.id;
  }

  const std::vector<std::string> table = doctext::tableColumnCodes(
      "# Play\n\n## Button ids\n\n| screen | id | button |\n|---|---|---|\n"
      "| menu | `startrace` | race |\n| list | `selectcar.<n>` | a row, e.g. `notanid` |\n"
      "| shop | `buycar.<car id>`, `key a\\|b` | a car |\n\nAfter the table: `ignored`\n",
      kIdHeading, 1);
  EXPECT_EQ(table, (std::vector<std::string>{"startrace", "selectcar.<n>", "buycar.<car id>", "key a|b"}));
  struct Tap {
    const char* id;
    bool covered;
  };
  for (const Tap& t : {Tap{"startrace", true}, Tap{"selectcar.2", true}, Tap{"selectcar.x", false},
                       Tap{"buycar.rocket", true}, Tap{"buycar.", false}, Tap{"notanid", false}}) {
    EXPECT_EQ(doctext::tableCovers(table, t.id), t.covered) << t.id;
  }

  const std::vector<doctext::Tap> taps =
      doctext::tappedIds("state MainState 600\n# tap commented\ntap startrace 3000  # go\n  tap shop\n");
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[0].line, 3);
  EXPECT_EQ(taps[0].id, "startrace");
  EXPECT_EQ(taps[1].id, "shop");
}
