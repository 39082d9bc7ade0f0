// Every screen and popup a new player reaches, played by the tour script of
// the repository in English and in German: on each one the game's text
// check walks the display list and finds no problem (no text breaks inside
// a word, leaves its box or its parent's rectangle, is shrunk far below its
// size, stands on its button's icon or badge or on another text, or shows a
// placeholder or a text key; docs/scripted-play.md lists the rules).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptFixture.h"

namespace {
// The tour without its pictures: the check needs no window.
std::string tourWithoutPictures() {
  const auto path =
      std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path() / "scripts" / "play" / "tour.txt";
  std::ifstream in(path);
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind("screenshot", 0) != 0) out += line + "\n";
  return out;
}

std::vector<std::string> screensIn(const std::string& tour) {
  std::vector<std::string> names;
  const std::regex check("^checktexts ([a-z_]+)");
  std::istringstream in(tour);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, check)) names.push_back(m[1]);
  }
  return names;
}
}  // namespace

using TextLayoutScript = ScriptFixture;

TEST_F(TextLayoutScript, EveryScreenReadsWellInEnglishAndGerman) {
  startServer();
  const std::string tour = tourWithoutPictures();
  const std::vector<std::string> screens = screensIn(tour);
  ASSERT_GE(screens.size(), 25u) << "the tour lost its screens";
  struct Play {
    const char* language;
    std::unique_ptr<ChildProcess> game;
  };
  std::vector<Play> plays;
  const char* before = std::getenv("LC_ALL");
  const std::string kept = before ? before : "";
  for (const char* language : {"en_US.UTF-8", "de_DE.UTF-8"}) {
    setenv("LC_ALL", language, 1);  // the game takes its language from the locale it starts in
    plays.push_back({language, launch(std::string("tour_") + language + ".txt", tour)});
  }
  if (before) setenv("LC_ALL", kept.c_str(), 1);
  else unsetenv("LC_ALL");

  for (Play& p : plays) {
    SCOPED_TRACE(p.language);
    Run run;
    run.rc = p.game->wait(std::chrono::seconds(540));  // a whole race is part of the tour
    run.log = p.game->output();
    ASSERT_EQ(run.rc, 0) << run.log;
    const bool german = std::string(p.language).substr(0, 2) == "de";
    for (const std::string& s : screens)
      EXPECT_TRUE(has(run.log, "script: text check " + s + " (")) << s << " was not checked";
    EXPECT_EQ(has(run.log, "script: text check main (de)"), german) << "not played in its language";
    std::istringstream in(run.log);
    for (std::string line; std::getline(in, line);) EXPECT_EQ(line.find("text check: "), std::string::npos) << line;
  }
}
