// The finish line ends a race in the very frame a wheel touches it, in the
// running game on the frame clock: the race state runs no further frame, so
// the reported race time and the ghost's last step are those of the frame
// before the touch, and a finish in the frame in which the clock would run
// out is a finish, not a time-out.
#include <cmath>
#include <limits>

#include "RaceInGameFixture.h"
#include "controller/ControllerCollection.h"
#include "controller/GhostCarController.h"
#include "controller/RaceTimeController.h"
#include "ghostcar/GhostCarRecorder.h"
#include "ghostcar/GhostCarStep.h"
#include "ghostcar/GhostCarStepList.h"
#include "model/GameRules.h"
#include "statemachines/race/FinishState.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What one drive to the line saw.
struct FinishSeen {
  int racingFrames = 0;           // frames that ended with the Race state current
  double beforeTouch = NaN;       // the race time after the last of them with no wheel on the line
  double reported = NaN;          // the finish state's race time ("mytime")
  double lastStep = NaN;          // the ghost recording's last step
  bool touchingBefore = false;    // a racing frame ended with a wheel on the line
  bool touchingAtFinish = false;  // ... after the frame that ended in the finish
  std::string end;                // the state the race left Race for
};

class RaceFinishFrame : public RaceInGame {
 protected:
  // A wheel of the player's car overlaps the finish line's sensor.
  bool wheelOnTheLine() {
    for (auto& axle : race()->sharedIngameData().carModel->axleDatas()) {
      if (!axle.tireBody()) continue;
      for (b2ContactEdge* e = axle.tireBody()->GetContactList(); e; e = e->next) {
        b2Fixture* other = e->contact->GetFixtureA()->GetBody() == axle.tireBody() ? e->contact->GetFixtureB()
                                                                                   : e->contact->GetFixtureA();
        if (!e->contact->IsTouching() || !other->IsSensor() || other->GetBody()->GetType() != b2_staticBody) continue;
        // The line's sensor stands 200 m high over the last segment; the pickups are small.
        b2AABB box;
        other->GetShape()->ComputeAABB(&box, other->GetBody()->GetTransform(), 0);
        if (box.upperBound.y - box.lowerBound.y > 150) return true;
      }
    }
    return false;
  }
  // The server's rules with another base time, as if it had sent them.
  void setBaseTime(double seconds) {
    bool done = false;
    ServerAPI::Instance()->loadGameRules([&](const nlohmann::json& reply) {
      nlohmann::json rules = reply;
      rules["basetime"] = seconds;
      GameContext::Instance()->setGameRules(std::make_shared<GameRules>(rules));
      done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
  }
  FinishSeen driveToTheLine() {
    FinishSeen seen;
    auto t = ticket(track);
    EXPECT_NE(t, nullptr);
    if (!t) return seen;
    enterRace(t);
    if (HasFatalFailure()) return seen;
    HeldKeys held;
    auto keys = arrowKeys(held);
    RaceStateMachine* r = race();
    EXPECT_TRUE(runUntil([&] { return r->currentState() != r->race() && r->currentState() != r->rpmGame(); }, 120,
                         [&] {
                           keys();
                           if (r->currentState() == r->race()) {
                             ++seen.racingFrames;
                             if (wheelOnTheLine()) seen.touchingBefore = true;
                             else
                               seen.beforeTouch =
                                   r->sharedIngameData().controllerCollection->raceTimeController()->raceTime();
                           } else if (r->currentState() != r->rpmGame()) {
                             seen.touchingAtFinish = wheelOnTheLine();
                           }
                         }))
        << "the race did not end";
    releaseKeys(held);
    const auto* state = dynamic_cast<const RaceStateBase*>(r->currentState());
    seen.end = state ? state->stateName() : "?";
    if (r->currentState() == r->finish()) {
      seen.reported = r->finish()->raceTime();
      const GhostCarStepList* rec =
          r->sharedIngameData().controllerCollection->ghostCarController()->recorder()->recording();
      for (const GhostCarStep* s = rec ? rec->head() : nullptr; s; s = s->next()) seen.lastStep = s->rTimestamp();
    }
    request("gsm_main");
    EXPECT_TRUE(inState("MainState"));
    return seen;
  }
  std::shared_ptr<TrackModel> track;
};

}  // namespace

TEST_F(RaceFinishFrame, TheRaceTimeIsThatOfTheFrameBeforeTheTouchAndAFinishInTheTimeOutsFrameWins) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  finishTutorialSequence("startrace3");  // the time-out counts once past the rev game's tutorial
  if (HasFatalFailure()) return;
  track = trackOf({"part1", "part1"});

  // A plain drive to the line: the frame whose physics step brings a wheel
  // onto the line is the last one of the race; it is not counted.
  const FinishSeen first = driveToTheLine();
  if (HasFatalFailure()) return;
  ASSERT_EQ(first.end, "Finish");
  EXPECT_GT(first.racingFrames, 300);
  EXPECT_FALSE(first.touchingBefore) << "the race ran on with a wheel on the line";
  EXPECT_TRUE(first.touchingAtFinish);
  EXPECT_EQ(first.reported, first.beforeTouch) << "the finish counted the frame of the touch";
  EXPECT_EQ(first.lastStep, first.reported) << "the ghost's last step is not the finish time";

  // The same drive with a time limit that runs out in that very frame: the
  // finish still wins.
  const double segments = track->getMaxRacingTime(0.0);
  const double dt = 1000.0 / 60 * 0.001;
  setBaseTime(first.beforeTouch + dt / 2 - segments);
  if (HasFatalFailure()) return;
  runUntil([] { return false; }, 3);  // the main menu between the races
  const FinishSeen second = driveToTheLine();
  if (HasFatalFailure()) return;
  EXPECT_EQ(second.racingFrames, first.racingFrames) << "the second drive went otherwise";
  EXPECT_EQ(second.end, "Finish") << "a finish in the frame the time runs out ended as a time-out";
  EXPECT_EQ(second.reported, first.reported);
}
