// The replay of a track in the running game against the development server:
// its ghosts race over the track with the switch-player button at the
// bottom, each tap follows the next ghost (after the last the first again),
// and the back button leads to the main menu, taking the replay, its world
// and the button down. No screen of the game leads into the replay yet, so
// a machine of this test holds the game's replay state and asks for it the
// way a screen would: the game's machine gives way to one of this test that
// holds the game's main menu and replay states and the one transition into
// the replay.
#include "context/PhysicsContext.h"
#include "controller/RaceTrackReplayController.h"
#include "core/statemachine/StateMachine.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/game/ReplayState.h"
#include "support/FlowFixture.h"
#include "ui/stateui/FullScreenUI.h"

using flowtest::FlowTest;
using flowtest::lit;

namespace {
class ReplayWatch : public StateMachine {
 public:
  MainState main;
  ReplayState replay;

 protected:
  void configureStateMachine() override {
    addTransition(&main, GameStateMachine::ON_WATCHREPLAY, &replay);
    addTransition(&replay, GameStateMachine::ON_MAIN, &main);
    startStateMachine(&main);
  }
};

bool sky(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 40; }
}  // namespace

TEST_F(FlowTest, ReplayFollowsTheNextGhostOnEachSwitchAndBackLeadsToTheMainMenu) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30));
  // A computer player's track with its recorded run, and that run once more
  // under another name, so that there is a next ghost to switch to.
  nlohmann::json reply;
  ServerAPI::Instance()->loadTrackModel("track_cpu_dune", 10, [&](const nlohmann::json& r) { reply = r; });
  ASSERT_TRUE(runUntil([&] { return reply.is_object(); }, 10));
  ASSERT_EQ(reply["ghostcars"].size(), 1u);
  nlohmann::json second = reply["ghostcars"][0];
  second["playerid"] = "second_run";
  second["playername"] = "Second Run";
  second["mytime"] = second["mytime"].get<double>() + 1;
  // Five seconds into its run from the start, so the two cars race apart.
  auto& steps = second["ghost"]["steps"];
  ASSERT_GT(steps.size(), 40u);
  steps.erase(steps.begin(), steps.begin() + 20);
  steps[0]["s"] = nullptr;
  reply["ghostcars"].push_back(second);
  auto track = std::make_shared<TrackModel>(&reply);

  game()->shutDown();
  ASSERT_FALSE(PhysicsContext::Instance()->isRunning());
  auto watch = StateMachine::make<ReplayWatch>();
  runFor(1.0);
  StateMachineDispatcher::Instance().sendSwitchStateRequest(GameStateMachine::ON_WATCHREPLAY, track);
  ASSERT_EQ(watch->currentState(), &watch->replay);
  ASSERT_TRUE(runUntil(
      [&] {
        auto* r = watch->replay.replay().replay();
        return r && r->players().size() == 2 && r->followedIndex() >= 0;
      },
      30))
      << "the replay did not start its ghosts";
  RaceTrackReplayController* replay = watch->replay.replay().replay();
  const KButtonPtr button = watch->replay.switchPlayerButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Switch player");
  ASSERT_TRUE(button->stage() != nullptr);
  // Centred at the bottom, raised by half its height.
  const auto at = button->localToGlobal({0, 0});
  EXPECT_NEAR(at.x + button->width() / 2, LayerContext::WINDOW_WIDTH / 2, 1);
  EXPECT_NEAR(at.y + 1.5 * button->height(), LayerContext::WINDOW_HEIGHT, 1);
  runFor(2.0);
  if (drawn()) {
    auto s = shot("replay-01");
    EXPECT_GT(s.share(0.1, 0.15, 0.9, 0.4, sky), 0.4) << "no sky over the track";
    EXPECT_GT(s.share(0.4, 0.85, 0.6, 0.92, lit), 0.4) << "no switch-player button";
  }

  // Each tap follows the next ghost, and after the last the first again.
  const int first = replay->followedIndex();
  auto press = [&] {
    const auto c = button->localToGlobal({button->width() / 2, button->height() / 2});
    loop->stage().injectTouch(1, platform::TouchPhase::Began, c.x, c.y);
    frame();
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, c.x, c.y);
    frame();
  };
  press();
  EXPECT_EQ(replay->followedIndex(), (first + 1) % 2);
  runFor(1.0);
  if (drawn()) shot("replay-02-switched");
  press();
  EXPECT_EQ(replay->followedIndex(), first);

  // Back: the main menu, and nothing of the replay stays.
  ASSERT_TRUE(tapWhenThere("backbutton"));
  EXPECT_EQ(watch->currentState(), &watch->main);
  EXPECT_EQ(button->parent(), nullptr) << "the switch-player button stayed";
  EXPECT_EQ(watch->replay.switchPlayerButton(), nullptr);
  EXPECT_FALSE(watch->replay.replay().showing());
  // The main menu's own replay starts in the world the replay left.
  ASSERT_TRUE(runUntil([&] { return watch->main.replay().replay() != nullptr; }, 10))
      << "the main menu found the world still taken";
  watch->shutDown();
}
