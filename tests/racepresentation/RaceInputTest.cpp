// The race's two-thumb input read at stage level: which half a touch begins
// on, both thumbs on a jetpack car, the arrow keys, releases, and the markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layers/support/LayersFixture.h"
#include "model/car/CarDefinition.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "ui/race/CarControlUI.h"

namespace {
// The input is created with this size. The case table takes x = W / 2 = 480 as the start of the
// gas half, and the marker test expects idle markers at x = W and x = 0.
constexpr float W = 960, H = 540;

// One thing the player does; a tick is one decision of the input's timer.
struct Step {
  // The kind decides which other fields count: key steps use only id, a Tick uses none, and an Up
  // carries 0, 0 as its place.
  enum Kind { Down, Move, Up, KeyDown, KeyUp, Tick } kind;
  int id = 0;  // touch id, or the key code for the key steps
  float x = 0, y = 0;
};
// The flag cases vary only x, so y has a default; the marker test passes its own y to see it
// copied.
Step down(int id, float x, float y = 300) { return {Step::Down, id, x, y}; }
Step move(int id, float x, float y = 300) { return {Step::Move, id, x, y}; }
Step up(int id) { return {Step::Up, id, 0, 0}; }
Step keyDown(int code) { return {Step::KeyDown, code}; }
Step keyUp(int code) { return {Step::KeyUp, code}; }
Step tick() { return {Step::Tick}; }

// The order matters: flags() and the expected values in the case table fill these five by
// position, and all are bool, so a swap would still compile.
struct Flags {
  bool gas, brake, special, gasMarker, brakeMarker;
};

class RaceInput : public layerstest::LayersTest {
 protected:
  // The input sits on the fixture's layer and stage, so it is closed before the base fixture takes
  // them down.
  void TearDown() override {
    CarControlUI::close();
    layerstest::LayersTest::TearDown();
  }
  // If an input is already open, create returns that one and the jetpack argument has no effect.
  // Close first when a test needs a different car.
  CarControlUI* open(bool jetpack) {
    const nlohmann::json def = {{"_id", "c1"}, {"carid", "c1"}, {"hasjetpack", jetpack}};
    return CarControlUI::create(CarDefinition::fromObject(&def), layers->layerUI().get(), stage.get(), W, H);
  }
  // Injected touches wait for the next frame, so a list of steps without a closing Tick leaves its
  // last touches undecided.
  void play(CarControlUI& in, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      platform::KeyboardEvent k;
      switch (s.kind) {
        case Step::Down:
          stage->injectTouch(s.id, platform::TouchPhase::Began, s.x, s.y);
          break;
        case Step::Move:
          stage->injectTouch(s.id, platform::TouchPhase::Moved, s.x, s.y);
          break;
        case Step::Up:
          stage->injectTouch(s.id, platform::TouchPhase::Ended, s.x, s.y);
          break;
        case Step::KeyDown:
        case Step::KeyUp:
          k.keyCode = s.id;
          stage->injectKey(s.kind == Step::KeyDown, k);
          break;
        case Step::Tick:
          stage->advanceFrame(1.0 / 60);  // the touches reach the stage
          // Deciding comes after the frame, so it judges the touches injected since the last tick.
          // In the other order it would work from the touches of the tick before.
          in.decide();
          break;
      }
    }
  }
  static Flags flags(const CarControlUI& in) {
    return {in.isAccelerating(), in.isBraking(), in.isSpecial(), in.gasMarker()->visible(),
            in.brakeMarker()->visible()};
  }
};
}  // namespace

// Each row opens a fresh input, plays its steps and compares all five flags, so a row also proves
// what must stay off.
TEST_F(RaceInput, TouchesAndKeysGiveTheFlagsAndMarkers) {
  namespace K = platform::KeyCode;
  struct Case {
    const char* name;
    bool jetpack;
    std::vector<Step> steps;
    Flags expected;
  };
  // Expected values read gas, brake, special, gas marker, brake marker. Thumbs at x = 100 and x =
  // 800 lie on either side of 480: without a jetpack that gives the brake and its marker alone,
  // with one it gives the special with gas and brake both false, though both markers show.
  const std::vector<Case> cases = {
      {"nothing", false, {tick()}, {false, false, false, false, false}},
      {"a touch on the right half gives gas", false, {down(1, 700), tick()}, {true, false, false, true, false}},
      {"a touch on the left half brakes", false, {down(1, 100), tick()}, {false, true, false, false, true}},
      {"the middle itself is the gas half", false, {down(1, W / 2), tick()}, {true, false, false, true, false}},
      {"a brake touch keeps braking when it slides right",
       false,
       {down(1, 100), tick(), move(1, 800), tick()},
       {false, true, false, false, true}},
      {"the brake wins over gas without a jetpack",
       false,
       {down(1, 100), down(2, 800), tick()},
       {false, true, false, false, true}},
      {"both thumbs on a jetpack car fire the special alone",
       true,
       {down(1, 100), down(2, 800), tick()},
       {false, false, true, true, true}},
      {"one thumb on a jetpack car is plain gas", true, {down(2, 800), tick()}, {true, false, false, true, false}},
      {"lifting the gas thumb releases",
       false,
       {down(1, 700), tick(), up(1), tick()},
       {false, false, false, false, false}},
      {"the second right touch holds the gas: the first lifted changes nothing",
       false,
       {down(1, 600), down(2, 800), tick(), up(1), tick()},
       {true, false, false, true, false}},
      {"the second right touch lifted releases although the first is down",
       false,
       {down(1, 600), down(2, 800), tick(), up(2), tick()},
       {false, false, false, false, false}},
      {"a touch begun and ended between two ticks never counts",
       false,
       {down(1, 700), up(1), tick()},
       {false, false, false, false, false}},
      {"the right arrow gives gas on every tick",
       false,
       {keyDown(K::RIGHT), tick(), tick()},
       {true, false, false, true, false}},
      {"the left arrow brakes", false, {keyDown(K::LEFT), tick()}, {false, true, false, false, true}},
      {"releasing the arrow clears it",
       false,
       {keyDown(K::RIGHT), tick(), keyUp(K::RIGHT), tick()},
       {false, false, false, false, false}},
      {"the arrow adds gas to a braking thumb",
       false,
       {down(1, 100), keyDown(K::RIGHT), tick()},
       {true, true, false, true, true}},
      {"other keys do nothing", false, {keyDown(K::RIGHT + 1), tick()}, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, create would hand back the last row's input with its car and its state.
    CarControlUI::close();
    CarControlUI* in = open(c.jetpack);
    ASSERT_NE(in, nullptr);
    play(*in, c.steps);
    // The values are copied before the clean-up below, which ends the touches and would otherwise
    // change what is compared.
    const Flags f = flags(*in);
    EXPECT_EQ(f.gas, c.expected.gas);
    EXPECT_EQ(f.brake, c.expected.brake);
    EXPECT_EQ(f.special, c.expected.special);
    EXPECT_EQ(f.gasMarker, c.expected.gasMarker);
    EXPECT_EQ(f.brakeMarker, c.expected.brakeMarker);
    // End every touch of the case, for the next one.
    for (int id : {1, 2}) stage->injectTouch(id, platform::TouchPhase::Ended, 0, 0);
    // The frame delivers the Ended touches; without it they would still be pending when the next
    // row starts. Held arrows are not released here, so the rows rely on a new input starting with
    // no key down.
    stage->advanceFrame(1.0 / 60);
  }
}

TEST_F(RaceInput, TheMarkersStandUnderTheThumbsAndInTheirCornersForTheKeys) {
  CarControlUI* in = open(false);
  // A tick without any touch leaves the markers in their corners, which gives the positions to
  // return to later.
  play(*in, {tick()});
  EXPECT_FLOAT_EQ(in->gasMarker()->x(), W);
  EXPECT_FLOAT_EQ(in->gasMarker()->y(), H);
  EXPECT_FLOAT_EQ(in->brakeMarker()->x(), 0);
  // Each marker takes the place of the touch on its own half: touch 1 at x = 700 moves the gas
  // marker, touch 2 at x = 100 the brake marker.
  play(*in, {down(1, 700, 400), down(2, 100, 450), tick()});
  EXPECT_FLOAT_EQ(in->gasMarker()->x(), 700);
  EXPECT_FLOAT_EQ(in->gasMarker()->y(), 400);
  EXPECT_FLOAT_EQ(in->brakeMarker()->x(), 100);
  // The marker stands right under the thumb, so it must not take the touch itself.
  EXPECT_FALSE(in->gasMarker()->touchable());
  // Thumbs lifted, the arrows drive: the markers go back to their corners.
  play(*in, {up(1), up(2), keyDown(platform::KeyCode::RIGHT), keyDown(platform::KeyCode::LEFT), tick()});
  EXPECT_TRUE(in->gasMarker()->visible());
  EXPECT_FLOAT_EQ(in->gasMarker()->x(), W);
  EXPECT_FLOAT_EQ(in->gasMarker()->y(), H);
  EXPECT_FLOAT_EQ(in->brakeMarker()->x(), 0);
  EXPECT_FLOAT_EQ(in->brakeMarker()->y(), H);
}

TEST_F(RaceInput, OneInstanceWhileOpenAndClosingTakesItsMarkersAndListenersAway) {
  CarControlUI* first = open(false);
  // Counted with the input open, so an ignored second create leaves the number as it is and the
  // close lowers it by one.
  const int children = layers->layerUI()->numChildren();
  EXPECT_EQ(open(true), first) << "a second create keeps the open input";
  EXPECT_EQ(CarControlUI::Instance(), first);
  EXPECT_EQ(layers->layerUI()->numChildren(), children);
  play(*first, {down(1, 100), down(2, 800), tick()});
  EXPECT_FALSE(first->isSpecial()) << "the first car definition (no jetpack) stays";
  CarControlUI::close();
  EXPECT_EQ(CarControlUI::Instance(), nullptr);
  EXPECT_EQ(layers->layerUI()->numChildren(), children - 1);
  CarControlUI::close();  // nothing open: nothing happens
  // Both touches are still down when the input closes. Ending them now and running a frame would
  // reach any stage listener the close had left behind.
  for (int id : {1, 2}) stage->injectTouch(id, platform::TouchPhase::Ended, 0, 0);
  stage->advanceFrame(1.0 / 60);  // no listener left to hear it
}
