/*
 * Plays short scripts in the running game and judges a run by its exit code and its log: 0 when
 * the game was quit, 3 when a step failed or could not be read. Two tables pair scripts with the
 * results they must give, and expectRun compares a run with its row. The later tests build their
 * scripts in place, because they need a script from disk, a position found by an earlier run, or
 * pictures. Every test calls startServer before its first game. Expected texts name script lines
 * by number, so a line added to a script shifts the numbers expected after it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/ScriptFixture.h"
#include "platform/display/ImageFile.h"
#include "support/Picture.h"

using ScriptPlay = ScriptFixture;

namespace {
// A script and what its run must leave behind. The rows that quit end with a tap on a button that
// does not exist: reaching it would turn the exit code into 3, so a 0 shows that the game ended
// before it.
struct Case {
  // Only printed when a check fails, to tell which row it was.
  const char* name;
  const char* script;
  int rc;
  // Plain substrings, so a text may leave out the changing part of a line, such as the position
  // after "at" or the file name before ".txt:3:".
  std::vector<const char*> logged;     // lines the log must hold
  // The colon after a line number matters: "script: 1:" does not match "script: 12:". The list may
  // be empty, and then nothing is ruled out.
  std::vector<const char*> notLogged;  // and must not
};

// Back key and the quit popup, as a player answers it.
const Case kEndings[] = {
    {"back key then OK on the quit popup",
     "# the quit popup's OK ends the game itself; the line after it is never reached\n"
     "state MainState 60000\n"
     "key 16777238 down\n"
     "key 16777238 up\n"
     "tap closeapp.ok 3000\n"
     "tap nosuchbutton\n",
     0,
     {"script: 2: state MainState 60000", "script: 5: tap closeapp.ok 3000", "script: tapping \"closeapp.ok\" at"},
     {"script: 6:", "failed"}},
    {"close button gives the back key back, the second OK quits",
     "state MainState 60000\n"
     "hold 16777238 50\n"
     "tap closeapp.close 3000\n"
     "event closeapp.close 1000   # raised by the tap just before\n"
     "event tutorial.popupclose 0 # the same tap raised both\n"
     "wait 100\n"
     "hold 16777238 50\n"
     "tap closeapp.ok 3000\n"
     "tap nosuchbutton\n",
     0,
     {"script: tapping \"closeapp.close\" at", "script: 8: tap closeapp.ok 3000"},
     {"script: 9:", "failed"}},
    {"with a drawer open the back key asks to quit, and at the question a second back key quits",
     "# a drawer is no popup and no back button: the key goes on to the quit question\n"
     "state MainState 60000\n"
     "wait 500\n"
     "tap show_chat 5000\n"
     "wait 600\n"
     "hold 16777238 50\n"
     "tap closeapp.close 3000     # the question was asked; its close button closes it\n"
     "event closeapp.close 1000\n"
     "wait 100\n"
     "hold 16777238 50\n"
     "wait 600\n"
     "hold 16777238 50\n"
     "tap nosuchbutton\n",
     0,
     {"script: tapping \"show_chat\" at", "script: tapping \"closeapp.close\" at", "script: 12: hold 16777238 50"},
     {"script: 13:", "failed"}},
    {"quit ends the game",
     "state MainState 60000\n"
     "wait 100\n"
     "quit\n"
     "tap nosuchbutton\n",
     0,
     {"script: 3: quit", "script: quit"},
     {"script: 4:", "failed"}},
};

// Each failed step ends the game with 3 and names its script line.
const Case kFailures[] = {
    {"a state wait that times out",
     "state MainState 60000\n\nstate GarageState 300\nquit\n",
     3,
     {".txt:3: \"state GarageState 300\" failed: not in the state GarageState after 300 ms "
      "(current: GameRunningState, MainState)"},
     {"script: 4:"}},
    {"an event wait that times out",
     "state MainState 60000\nevent nosuchevent 300 # never raised\nquit\n",
     3,
     {".txt:2: \"event nosuchevent 300\" failed: no event \"nosuchevent\" within 300 ms"},
     {"script: 3:"}},
    {"an unknown id",
     "tap nosuchbutton\nquit\n",
     3,
     {".txt:1: \"tap nosuchbutton\" failed: no button has the id \"nosuchbutton\""},
     {"script: 2:"}},
    {"a button not on the screen (the main menu hides the back button)",
     "state MainState 60000\ntap backbutton 200\nquit\n",
     3,
     {".txt:2: \"tap backbutton 200\" failed: button \"backbutton\" is hidden"},
     {"script: 3:"}},
    {"a button of a closed popup",
     "state MainState 60000\nhold 16777238 50\ntap closeapp.close 3000\ntap closeapp.ok\nquit\n",
     3,
     {".txt:4: \"tap closeapp.ok\" failed: no button has the id \"closeapp.ok\" (ids on the stage: "},
     {"script: 5:"}},
    {"an event taken by an earlier event line",
     "state MainState 60000\nhold 16777238 50\ntap closeapp.close 3000\nevent closeapp.close 0\n"
     "event closeapp.close 300\nquit\n",
     3,
     {".txt:5: \"event closeapp.close 300\" failed: no event \"closeapp.close\" within 300 ms"},
     {"script: 6:"}},
    {"an event raised before the latest input",
     "state MainState 60000\nhold 16777238 50\ntap closeapp.close 3000\nkey 37 down\nevent closeapp.close 300\nquit\n",
     3,
     {".txt:5: \"event closeapp.close 300\" failed: no event \"closeapp.close\" within 300 ms"},
     {"script: 6:"}},
    {"a screenshot without a window",
     "screenshot shot.png\nquit\n",
     3,
     {".txt:1: \"screenshot shot.png\" failed: no screenshot without a window (headless)"},
     {"script: 2:"}},
    {"an unknown command word, before the game starts",
     "wait 10\njump 3\n",
     3,
     {".txt:2: \"jump 3\": unknown command \"jump\""},
     {"script: 1:"}},
    {"a command with a wrong argument",
     "key 16777238 press\n",
     3,
     {".txt:1: \"key 16777238 press\": usage: key <code> down|up"},
     {}},
    {"a drag without its time",
     "drag 480 560 480 120\n",
     3,
     {".txt:1: \"drag 480 560 480 120\": usage: drag <x0> <y0> <x1> <y1> <ms>"},
     {}},
};

// Uses EXPECT and not ASSERT, so one bad row reports all its differences and the rows after it are
// still checked. The whole log goes into each message, as the run cannot be looked at afterwards
// in any other way here.
void expectRun(const Case& c, int rc, const std::string& log) {
  EXPECT_EQ(rc, c.rc) << c.name << "\n" << log;
  // Looks only for presence: neither the order of the texts nor how often they occur is checked.
  for (const char* text : c.logged)
    EXPECT_NE(log.find(text), std::string::npos) << c.name << ": " << text << "\n" << log;
  // Catches a run that went past its intended end even if its exit code happens to be right.
  for (const char* text : c.notLogged)
    EXPECT_EQ(log.find(text), std::string::npos) << c.name << ": " << text << "\n" << log;
}
}  // namespace

// One server serves all the rows.
TEST_F(ScriptPlay, BackKeyAndQuitPopupEndTheGameWithZero) {
  startServer();
  std::vector<std::string> texts;
  // The scripts are collected in table order, because the loop below pairs runs and rows by index
  // alone.
  for (const Case& c : kEndings) texts.push_back(c.script);
  const std::vector<Run> runs = playAll(texts);
  for (std::size_t i = 0; i < runs.size(); ++i) expectRun(kEndings[i], runs[i].rc, runs[i].log);
}

TEST_F(ScriptPlay, FailedStepsEndTheGameWithThreeNamingTheLine) {
  startServer();
  std::vector<std::string> texts;
  // Same pairing by index as for the endings: runs[i] is judged by kFailures[i].
  for (const Case& c : kFailures) texts.push_back(c.script);
  const std::vector<Run> runs = playAll(texts);
  for (std::size_t i = 0; i < runs.size(); ++i) expectRun(kFailures[i], runs[i].rc, runs[i].log);
}

// At the first start the tutorial's first bubble is up and has turned the
// screens' touches off; the back key's quit question stands above it and
// takes taps there. The docs' own play ends with 0 on a fresh player, a tap
// beside the question reaches nothing under it, and a player who closes the
// question finds the bubble taking taps as before.
TEST_F(ScriptPlay, AtTheFirstStartTheQuitQuestionStandsAboveTheTutorialBubble) {
  startServer();
  // The script lives in the repository two levels above the test data folder, so moving either one
  // breaks this path.
  const auto docsFile =
      std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path() / "scripts/play/back-and-quit.txt";
  std::ifstream in(docsFile);
  const std::string docsPlay((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as an empty string; stopping here names the path instead of
  // letting an empty script fail later for an unclear reason.
  ASSERT_FALSE(docsPlay.empty()) << docsFile;
  const std::string ask = "state MainState 60000\nwait 800\nhold 16777238 50\nwait 800\n";
  // The three games are all started before the first is waited for, so they run side by side.
  auto docs = launch("docs.txt", docsPlay, false, true);
  auto beside = launch("beside.txt", ask + "tapat 100 600\nevent tutorial.button.ok 500\nquit\n", false, true);
  auto closed = launch("closed.txt",
                       ask +
                           "tap closeapp.close 3000\n"
                           "tap tutorial.button.ok 3000\n"
                           "event tutorial.button.ok 0\n"
                           "quit\n",
                       false, true);
  const Run a = finish(*docs), b = finish(*beside), c = finish(*closed);
  // An exit code of 0 alone does not tell how the game ended; the log line checked next shows that
  // the question's OK was tapped.
  EXPECT_EQ(a.rc, 0) << a.log;
  EXPECT_TRUE(has(a.log, "script: tapping \"closeapp.ok\" at")) << a.log;
  // Here 3 is the good result: a 0 would mean that the tap went through to the bubble and the
  // script ran on to its quit.
  EXPECT_EQ(b.rc, 3) << b.log;
  EXPECT_TRUE(has(b.log, ".txt:6: \"event tutorial.button.ok 500\" failed")) << b.log;
  EXPECT_EQ(c.rc, 0) << c.log;
  EXPECT_TRUE(has(c.log, "script: tapping \"tutorial.button.ok\" at")) << c.log;
  // The bubble's OK does not end the game, so this run has to reach its own quit, after the event
  // wait of 0 ms found the event already raised.
  EXPECT_TRUE(has(c.log, "script: quit")) << c.log;
}

// tapat goes through the same touch path: tapping where the OK button was
// found ends the game as tapping it by id does.
TEST_F(ScriptPlay, TapAtTheOkButtonsPlaceQuits) {
  startServer();
  const std::string ask = "state MainState 60000\nhold 16777238 50\nwait 800\n";
  Run first = play("find.txt", ask + "tap closeapp.ok\n");
  ASSERT_EQ(first.rc, 0) << first.log;
  // The matches point into first.log, so first must stay alive and unchanged until both numbers
  // have been taken out.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first.log, m, std::regex("tapping \"closeapp.ok\" at (\\d+) (\\d+)"))) << first.log;

  // A tap beside the popup leaves it open; the one on OK ends the game
  // before the script's own quit.
  Run second =
      play("tapat.txt", ask + "tapat 20 600\nwait 300\ntapat " + m[1].str() + " " + m[2].str() + "\nwait 3000\nquit\n");
  EXPECT_EQ(second.rc, 0) << second.log;
  EXPECT_TRUE(has(second.log, "script: 6: tapat " + m[1].str())) << second.log;
  // The script's quit would give 0 as well, so only its absence from the log shows that the tap
  // ended the game. The wait of 3000 before it leaves the game time to close.
  EXPECT_FALSE(has(second.log, "script: quit")) << second.log;
}

namespace {
using Shot = testsupport::Picture;

// The bytes are added as int, so the sum runs up to 765 without wrapping; 60 is an average of 20
// for each channel.
bool lit(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 60; }
bool white(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
// Blue must lead red by more than 40, which keeps white and grey out although their blue is high
// too.
bool sky(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 40; }
// Green must lead both other channels, so the white letters of a button do not count.
bool green(const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }
}  // namespace

// Screenshots of the main menu and of the quit popup, taken by the script in
// a real window: the popup stands where the tap found its OK button.
TEST_F(ScriptPlay, ScreenshotsShowTheMenuAndTheQuitPopup) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  const std::string menu = (root / "menu.png").string(), popup = (root / "popup.png").string();
  Run run = play("shots.txt",
                 "state MainState 60000\n"
                 "wait 2500            # the fade from black ends\n"
                 "screenshot " +
                     menu +
                     "\n"
                     "key 16777238 down\n"
                     "key 16777238 up\n"
                     "wait 800             # the popup has popped in\n"
                     "screenshot " +
                     popup +
                     "\n"
                     "tap closeapp.ok\n",
                 true);
  // Comes before the check for 0: a missing window also ends with 3, and only the log tells it
  // from a step that really failed.
  if (run.rc == 3 && has(run.log, "no window (")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.log, m, std::regex("tapping \"closeapp.ok\" at (\\d+) (\\d+)"))) << run.log;
  // Taken in stage units, 960 across, the same units shareInStage is given below.
  const double okX = std::stod(m[1].str()), okY = std::stod(m[2].str());

  Shot a, b;
  std::string error;
  ASSERT_TRUE(a.read(menu, &error)) << error;
  ASSERT_TRUE(b.read(popup, &error)) << error;
  // One height and one box are worked out from the first picture and used for both, so their
  // widths must agree.
  ASSERT_EQ(a.w, b.w);
  // A 960 x 640 picture gives 640, one of 1280 x 720 gives 540. With 640 the box below runs from y
  // 214.4 to 425.6.
  const double H = a.h * 960.0 / a.w;  // stage height
  // The popup's box: half the window wide, a third high, centred.
  const double x0 = 240, x1 = 720, y0 = (H - 0.33 * H) / 2, y1 = (H + 0.33 * H) / 2;

  EXPECT_GT(a.shareInStage(0, 0, 960, 0.1 * H, lit), 0.25) << "no top bar in the menu";
  // The menu's middle shows the replay of the own track: its sky.
  EXPECT_GT(a.shareInStage(x0, y0, x1, y1, sky), 0.3) << "no replay behind the menu";
  // The inset of 10 units leaves out the panel's rim, where the box worked out above and the drawn
  // edge may differ a little.
  EXPECT_LT(b.shareInStage(x0 + 10, y0 + 10, x1 - 10, y1 - 10, sky), 0.1) << "the popup panel does not cover it";

  EXPECT_GT(b.shareInStage(x0 + 10, y0 + 10, x1 - 10, y1 - 10, lit), 0.6) << "no popup panel";
  // Thin letters fill little of the panel, hence the low bound of one percent.
  EXPECT_GT(b.shareInStage(x0, y0, x1, y1, white), 0.01) << "no popup texts";
  // A patch of 30 x 16 units around the logged tap position, which ties the picture to the place
  // where the touch landed.
  EXPECT_GT(b.shareInStage(okX - 15, okY - 8, okX + 15, okY + 8, green), 0.3)
      << "no green OK button where it was tapped";
  // The same patch before the popup opened: nearly no green there, so the green found above
  // belongs to the popup and not to the menu behind it.
  EXPECT_LT(a.shareInStage(okX - 15, okY - 8, okX + 15, okY + 8, green), 0.05);
  // The backdrop dims the whole window, the top bar too.
  EXPECT_LT(b.meanSumInStage(0, 0, 960, 0.1 * H), 0.7 * a.meanSumInStage(0, 0, 960, 0.1 * H));
}
