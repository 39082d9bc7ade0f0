// The race's screens in the running game, reached as a player reaches them:
// what stays on screen after the loading screen's tap, and a track or a car
// that cannot be built.
#include <chrono>
#include <string>

#include "InGameFixture.h"
#include "context/LayerContext.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/race/CarControlUI.h"

namespace {
class RaceScreens : public InGameFixture {
 protected:
  RaceStateMachine* race() { return game() ? game()->race().raceStateMachine() : nullptr; }
  // Main menu, the race button, the preview, the garage and its start button.
  void enterFromTheMenu() {
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
    ASSERT_TRUE(tapButton("startrace"));
    ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
    ASSERT_TRUE(tapButton("selectcar"));
    ASSERT_TRUE(runUntil([&] { return inState("GarageState"); }));
    ASSERT_TRUE(tapButton("finalystartrace"));
    ASSERT_TRUE(runUntil([&] { return inState("RaceState"); }));
  }
  void key(bool down) {
    platform::KeyboardEvent k;
    k.keyCode = platform::KeyCode::RIGHT;
    loop->stage().injectKey(down, k);
  }
};
}  // namespace

// The tap that takes the loading screen away is a touch on the right half,
// so it moved the gas marker (a big green pedal) to the middle of the window;
// driving on with the arrow key then showed it there over the track.
TEST_F(RaceScreens, TheLoadingScreensTapLeavesNoMarkerOverTheTrackWhileTheArrowKeyDrives) {
  startGame(true);
  enterFromTheMenu();
  runUntil([] { return false; }, 1.5);  // the track is built behind the loading screen
  tapAt(480, 400);  // as the scripted play does: the loading screen's tap to go on
  ASSERT_TRUE(runUntil([&] {
    RaceStateMachine* r = race();
    return r && (r->currentState() == r->rpmGame() || r->currentState() == r->race());
  }, 30));
  ASSERT_NE(CarControlUI::Instance(), nullptr);
  key(true);
  runUntil([] { return false; }, 0.3);  // real time: the input decides on its 16 ms timer
  CarControlUI* input = CarControlUI::Instance();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isAccelerating());
  platform::Image* gas = input->gasMarker();
  ASSERT_NE(gas, nullptr);
  EXPECT_TRUE(gas->visible());
  const platform::Rectangle b = gas->getBounds(nullptr);
  const double w = LayerContext::WINDOW_WIDTH, h = LayerContext::WINDOW_HEIGHT;
  EXPECT_FALSE(b.x < 0.5 * w && b.x + b.width > 0.5 * w && b.y < 0.6 * h && b.y + b.height > 0.6 * h)
      << "the gas marker lies over the middle of the track: " << b.x << "," << b.y << " " << b.width << "x" << b.height;
  EXPECT_NEAR(gas->x(), w, 1);
  EXPECT_NEAR(gas->y(), h, 1);
  key(false);
  runUntil([] { return false; }, 0.3);
  EXPECT_FALSE(CarControlUI::Instance()->gasMarker()->visible());
}
