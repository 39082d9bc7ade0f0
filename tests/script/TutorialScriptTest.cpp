// A new player led by the tutorial, played by script against the real local
// server: the mechanic's first words and the first tutorial race, then, after
// restarts, the garage and the first car, the first real race, the quests and
// the first track part; every finished sequence counts once and never shows
// again.
#include <functional>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "Picture.h"

namespace {
using scripttest::Picture;
bool white(const std::uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 215; }
bool capBlue(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 60 && p[2] > p[1] + 40; }

int occurrences(const std::string& log, const std::string& text) {
  int n = 0;
  for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}
}  // namespace

class TutorialScript : public ScriptFixture {
 protected:
  Run playTutorial(const std::string& text) { return finish(*launch("tutorial.txt", text, true, true)); }
  std::string pic(const std::string& name) const { return (root / name).string(); }
};

TEST_F(TutorialScript, NewPlayerIsLedFromTheFirstStartToTheFirstTrackPart) {
  startServer();
  // First start: the mechanic greets the player in the main menu and takes
  // them into the first tutorial race, where the controls are shown.
  Run first = playTutorial(
      "state MainState 60000\n"
      "wait 1200\n"
      "screenshot " + pic("bubble.png") + "\n"
      "tap tutorial.button.ok 10000\n"
      "state TutorialRaceState 20000\n"
      "event tutorial.rpmgamestarted 20000\n"
      "tap tutorial.button.ok 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 500\n"
      "quit\n");
  ASSERT_EQ(first.rc, 0) << first.log;
  EXPECT_EQ(occurrences(first.log, "Finished tutorial sequence startrace\n"), 1) << first.log;
  EXPECT_EQ(occurrences(first.log, "Finished tutorial sequence racecontrolls\n"), 1) << first.log;
  EXPECT_EQ(occurrences(first.log, "is skipped"), 0) << first.log;

  Picture bubble;
  ASSERT_TRUE(bubble.read(pic("bubble.png")));
  // The white speech bubble right of the centre, the mechanic's blue cap left of it.
  EXPECT_GT(bubble.share(0.45, 0.42, 0.75, 0.62, white), 0.6);
  EXPECT_GT(bubble.share(0.25, 0.38, 0.40, 0.48, capBlue), 0.4);

  // Second start, the same player: the greeting and the controls are not
  // shown again; the mechanic leads to the garage and the first car, then
  // into the second tutorial race. Each lifted button is tapped where it
  // stands, so each is on the screen when its step asks for it.
  Run second = playTutorial(
      "state MainState 60000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 300\n"
      "tap raceless_garage 10000\n"
      "state GarageWithoutRaceState 10000\n"
      "wait 300\n"
      "tap goshopbuycars 10000\n"
      "wait 1000\n"
      "tap buycar.humbleracer 5000\n"
      "wait 1500\n"
      "tapat 480 320\n"
      "event tutorial.overlayclose 5000\n"
      "state TutorialRaceState 20000\n"
      "wait 1500 # the record of the sequence reaches the server\n"
      "quit\n");
  ASSERT_EQ(second.rc, 0) << second.log;
  EXPECT_EQ(occurrences(second.log, "Starting tutorial sequence startrace\n"), 0) << second.log;
  EXPECT_EQ(occurrences(second.log, "Starting tutorial sequence racecontrolls\n"), 0) << second.log;
  EXPECT_EQ(occurrences(second.log, "Finished tutorial sequence startrace2\n"), 1) << second.log;
  EXPECT_EQ(occurrences(second.log, "is skipped"), 0) << second.log;

  // Third start: the first real race is prepared with the mechanic (race,
  // choose the car, upgrade the engine, start); in it the flying controls
  // are shown and tried out with the race's input.
  Run third = playTutorial(
      "state MainState 60000\n"
      "wait 300\n"
      "tap startrace 10000\n"
      "state RacePreviewState 15000\n"
      "wait 300\n"
      "tap selectcar 10000\n"
      "state GarageState 15000\n"
      "wait 500\n"
      "tap engine 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 300\n"
      "tap finalystartrace 10000\n"
      "state RaceState 20000\n"
      "event tutorial.rpmgamestarted 20000\n"
      "tap tutorial.button.ok 10000\n"
      "hold 37 2500            # the try-out: turn one way, then the other\n"
      "hold 39 2500\n"
      "tap tutorial.button.ok 10000\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(third.rc, 0) << third.log;
  EXPECT_EQ(occurrences(third.log, "Finished tutorial sequence startrace3\n"), 1) << third.log;
  EXPECT_EQ(occurrences(third.log, "Finished tutorial sequence flycontrolls\n"), 1) << third.log;

  // Fourth start: the quests.
  Run fourth = playTutorial(
      "state MainState 60000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(fourth.rc, 0) << fourth.log;
  EXPECT_EQ(occurrences(fourth.log, "Finished tutorial sequence quests\n"), 1) << fourth.log;

  // Fifth start: at level 3 (the developer's cheat) the own track, where the
  // mechanic leads to the editor and the first track part.
  Run ownTrack = playTutorial(
      "state MainState 60000\n"
      "wait 1000\n"
      "tap settings 5000\n"
      "state SettingsState 5000\n"
      "wait 500\n"
      "drag 480 550 480 80 600\n"
      "wait 600\n"
      "drag 480 550 480 80 600\n"
      "wait 600\n"
      "tap cheat 5000\n"
      "wait 1500\n"
      "tap backbutton 10000\n"
      "state MainState 5000\n"
      "tap mytrack 8000\n"
      "state EditTrackState 5000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 300\n"
      "tap edittrack 10000\n"
      "tap buynewtrackpart 10000\n"
      "wait 1500\n"
      "tap buytrackpart.part20 10000\n"
      "event ph_partbought 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(ownTrack.rc, 0) << ownTrack.log;
  EXPECT_EQ(occurrences(ownTrack.log, "Finished tutorial sequence buytrackpart\n"), 1) << ownTrack.log;

  // A sixth start shows none of them again.
  Run fifth = playTutorial(
      "state MainState 60000\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(fifth.rc, 0) << fifth.log;
  EXPECT_EQ(occurrences(fifth.log, "Starting tutorial sequence"), 0) << fifth.log;
  // Each sequence was sent to the server once, in the run that finished it,
  // and every button or panel a step pointed at was on the screen then.
  int sent = 0, missing = 0;
  for (const Run* r : {&first, &second, &third, &fourth, &ownTrack, &fifth}) {
    sent += occurrences(r->log, "/finishtutorialid");
    missing += occurrences(r->log, "tutorial: no enabled button") + occurrences(r->log, "tutorial: no panel");
  }
  EXPECT_EQ(sent, 7);
  EXPECT_EQ(missing, 0);
}
