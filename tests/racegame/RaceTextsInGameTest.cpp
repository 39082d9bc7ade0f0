// The race's info texts (the head start, flips, airtime) in the running
// game: a text reported again refreshes its line instead of stacking up the
// screen, no line reaches the race clock, and none outlives the race over
// the main menu after a give-up.
#include "RaceGameFixture.h"

#include <box2d/box2d.h>

#include <set>

#include "context/LayerContext.h"
#include "ui/InfoTextField.h"
#include "ui/InfoTextView.h"
#include "ui/UIHooks.h"
#include "ui/racehud/RaceClockView.h"

using flowtest::Shot;
using racegametest::RaceGameTest;

namespace {
class RaceTexts : public RaceGameTest {
 protected:
  // The lines a player sees now.
  std::vector<InfoTextField*> shownLines() {
    std::vector<InfoTextField*> out;
    for (const auto& l : LayerContext::Instance()->infoTextView()->activeLines())
      if (l && l->parent() && l->visible() && l->alpha() > 0.05f) out.push_back(l.get());
    return out;
  }
  // Gas to the middle of the head-start window until the lights go out.
  void winTheHeadStart() {
    // Named values, not a structured binding: the lambda below captures them.
    const auto window = headStartWindow();
    const double lo = window.first, hi = window.second;
    ASSERT_TRUE(runUntil(
        [&] {
          if (raceState() != "RPMGame") return true;
          gas(powerFraction() < (lo + hi) / 2);
          return false;
        },
        60))
        << raceState();
  }
};
}  // namespace

TEST_F(RaceTexts, ATextReportedAgainRefreshesItsLineAndNoLineReachesTheClock) {
  raceFromTheMenu();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 60)) << raceState();
  auto* clock = dynamic_cast<RaceClockView*>(race()->environment().clockView);
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(clock->visible()) << "the first real race's clock";
  const std::string airtime = UILoca::text("airtime");
  int frames = 0, doubled = 0, overClock = 0, airtimeFrames = 0;
  bool shotTaken = false;
  driveRace(
      [&] {
        ++frames;
        std::set<std::string> texts;
        const platform::Rectangle clockBox = clock->getBounds(nullptr);
        bool airtimeShown = false;
        for (InfoTextField* l : shownLines()) {
          const std::string& text = l->tf()->text();
          if (!texts.insert(text).second) ++doubled;
          airtimeShown |= text == airtime;
          const platform::Rectangle ink = l->tf()->textBounds();
          const platform::Point a = l->tf()->localToGlobal({ink.x, ink.y}),
                                b = l->tf()->localToGlobal({ink.right(), ink.bottom()});
          if (!platform::Rectangle{a.x, a.y, b.x - a.x, b.y - a.y}.intersection(clockBox).isEmpty()) ++overClock;
        }
        if (airtimeShown) {
          ++airtimeFrames;
          if (!shotTaken && drawn() && airtimeFrames > 90) {
            shotTaken = true;
            shot("race-airtime");
          }
        }
        return frames >= 60 * 60 && airtimeFrames > 180;
      },
      150);
  EXPECT_GT(airtimeFrames, 0) << "no airtime in " << frames << " racing frames";
  EXPECT_EQ(doubled, 0) << "a text shown twice at once, in " << frames << " racing frames";
  EXPECT_EQ(overClock, 0) << "a line over the race clock";
}

TEST_F(RaceTexts, GivingUpLeavesNoRaceTextOverTheMainMenu) {
  raceFromTheMenu();
  if (HasFatalFailure()) return;
  listen("ks_rpmwon");
  winTheHeadStart();
  if (HasFatalFailure()) return;
  gas(false);
  ASSERT_EQ(count("ks_rpmwon"), 1) << "the head start was missed";
  ASSERT_FALSE(shownLines().empty()) << "the head start's line";
  // Pause and give up while the line shows.
  key(AndroidBackButtonHandler::BACK_KEY_CODE, true);
  key(AndroidBackButtonHandler::BACK_KEY_CODE, false);
  ASSERT_TRUE(runUntil([&] { return raceState() == "Pause"; }, 20)) << raceState();
  ASSERT_TRUE(tapWhenThere("pause.giveup", 20));
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  EXPECT_TRUE(shownLines().empty()) << "a race text over the main menu: " << shownLines().front()->tf()->text();
}
