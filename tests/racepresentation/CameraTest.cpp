// The race camera: how fast the followed object reaches its screen target,
// the parallax of the background layers, the shake and its decay, the pivot
// and the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "camera/CameraLayer.h"
#include "camera/CameraView.h"
#include "camera/ICamLayerContent.h"
#include "core/GlobalEventDispatcher.h"

namespace {
// A layer that keeps what it was told; background layers keep each increment.
struct FakeLayer : ICamLayerContent {
  double x = 0, y = 0, px = 0, py = 0, scale = 1;
  std::vector<double> xs, ys;  // every assignment
  double camX() const override { return x; }
  void setCamX(double v) override {
    x = v;
    xs.push_back(v);
  }
  double camY() const override { return y; }
  void setCamY(double v) override {
    y = v;
    ys.push_back(v);
  }
  double camPivotX() const override { return px; }
  void setCamPivotX(double v) override { px = v; }
  double camPivotY() const override { return py; }
  void setCamPivotY(double v) override { py = v; }
  void setCamScale(double s) override { scale = s; }
};

// An object at a track position drawn in the main layer: its stage point is
// the layer's position plus its track position (scale 1).
struct Follower : ICamFollow {
  const FakeLayer* layer = nullptr;
  double tx = 0, ty = 0;
  double x() const override { return tx; }
  double y() const override { return ty; }
  StagePoint globalPosition() const override { return {layer->x + tx, layer->y + ty}; }
  double width() const override { return 0; }
  double height() const override { return 0; }
};

class Camera : public ::testing::Test {
 protected:
  void TearDown() override { GlobalEventDispatcher::Instance().removeAllEventListeners(); }
  // Random numbers the camera draws for its shake, in order (then 0.5).
  std::function<double()> draws(std::vector<double> values) {
    return [values, i = std::size_t{0}]() mutable { return i < values.size() ? values[i++] : 0.5; };
  }
};
}  // namespace

TEST_F(Camera, EachStepClosesTheSmoothingShareOfTheDistanceToTheTarget) {
  struct Case {
    double smoothing;  // as given to the camera
    int steps;
    double leftShare;  // of the first distance still to go
  };
  for (Case c : {Case{0.275, 1, 0.725}, Case{0.275, 10, std::pow(0.725, 10)}, Case{1.0, 1, 0.0},
                 Case{0.02, 5, std::pow(0.98, 5)}, Case{1.7, 1, 0.0} /* clamped to 1 */,
                 Case{-0.5, 3, 1.0} /* clamped to 0 */}) {
    SCOPED_TRACE(c.smoothing);
    FakeLayer track;
    Follower car;
    car.layer = &track;
    car.tx = 1000;
    car.ty = 300;
    CameraView cam(192, 416, c.smoothing, draws({}));
    CameraLayer main;
    main.layer = &track;
    cam.addMainLayer(main);
    cam.setFollowObject(&car);
    for (int i = 0; i < c.steps; ++i) cam.update(1.0 / 60);
    const StagePoint p = car.globalPosition();
    EXPECT_NEAR(p.x - 192, (1000 - 192) * c.leftShare, 1e-6);
    EXPECT_NEAR(p.y - 416, (300 - 416) * c.leftShare, 1e-6);
  }
}

TEST_F(Camera, TheSetterTakesAnySmoothingAndTheJumpPutsTheObjectOnTheTarget) {
  FakeLayer track, copy;
  Follower car;
  car.layer = &track;
  car.tx = 500;
  CameraView cam(192, 416, 0.275, draws({}));
  CameraLayer a, b;
  a.layer = &track;
  b.layer = &copy;
  cam.addMainLayer(a);
  cam.addMainLayer(b);
  cam.setFollowObject(&car);
  cam.setFollowSmoothing(1.5);
  EXPECT_DOUBLE_EQ(cam.followSmoothing(), 1.5);
  cam.setFollowSmoothing(0.275);
  cam.jumpToFollowObjectImmediately();
  EXPECT_NEAR(car.globalPosition().x, 192, 1e-9);
  EXPECT_NEAR(car.globalPosition().y, 416, 1e-9);
  EXPECT_DOUBLE_EQ(copy.x, track.x) << "a further main layer copies the first";
  EXPECT_DOUBLE_EQ(copy.y, track.y);
  EXPECT_DOUBLE_EQ(cam.followSmoothing(), 0.275) << "the jump leaves the smoothing alone";
}

TEST_F(Camera, BackgroundLayersScrollByTheFollowedMovementTimesTheirFactorsAndTheSmoothing) {
  FakeLayer track, sky, grid;
  Follower car;
  car.layer = &track;
  car.tx = 100;
  car.ty = 40;
  CameraView cam(0, 0, 0.5, draws({}));
  CameraLayer main, s, g;
  main.layer = &track;
  s.layer = &sky;
  s.xMovement = -0.45;
  s.yMovement = -0.25;
  g.layer = &grid;
  g.xMovement = -0.5;
  g.yMovement = -0.15;
  cam.addMainLayer(main);
  cam.addBGLayer(s);
  cam.addBGLayer(g);
  cam.setFollowObject(&car);
  cam.update(0);  // the first step counts from (0, 0)
  car.tx = 130;   // 30 right and 20 up since
  car.ty = 20;
  cam.update(0);
  cam.update(0);  // no movement: no scroll
  ASSERT_EQ(sky.xs.size(), 3u);
  EXPECT_DOUBLE_EQ(sky.xs[0], 100 * -0.45 * 0.5);
  EXPECT_DOUBLE_EQ(sky.ys[0], 40 * -0.25 * 0.5);
  EXPECT_DOUBLE_EQ(sky.xs[1], 30 * -0.45 * 0.5);
  EXPECT_DOUBLE_EQ(sky.ys[1], -20 * -0.25 * 0.5);
  EXPECT_DOUBLE_EQ(grid.xs[1], 30 * -0.5 * 0.5);
  EXPECT_DOUBLE_EQ(grid.ys[1], -20 * -0.15 * 0.5);
  EXPECT_DOUBLE_EQ(sky.xs[2], 0);
  EXPECT_DOUBLE_EQ(grid.ys[2], 0);
  // A new followed object: the first step scrolls by the jump between the two.
  Follower ghost;
  ghost.layer = &track;
  ghost.tx = 30;
  ghost.ty = 20;
  cam.setFollowObject(&ghost);
  cam.update(0);
  EXPECT_DOUBLE_EQ(sky.xs.back(), -100 * -0.45 * 0.5);
}

TEST_F(Camera, AShakeReplacesTheStrengthMovesTheLayerOnTheNextStepAndDecays) {
  FakeLayer track;
  Follower car;
  car.layer = &track;
  CameraView cam(0, 0, 1.0, draws({1.0 - 1e-12, 0.0}));
  CameraLayer main;
  main.layer = &track;
  cam.addMainLayer(main);
  cam.setFollowObject(&car);
  auto& bus = GlobalEventDispatcher::Instance();
  bus.dispatchEventWith(CameraView::CAM_SHAKE, false, 48.0);
  EXPECT_DOUBLE_EQ(cam.shakeStrength(), 48);
  cam.update(0);  // draws the offsets (+24, -24) for the next step
  EXPECT_NEAR(cam.shakeOffset().x, 24, 1e-9);
  EXPECT_NEAR(cam.shakeOffset().y, -24, 1e-9);
  EXPECT_NEAR(cam.shakeStrength(), 45.6, 1e-9);
  EXPECT_NEAR(track.x, 0, 1e-9) << "the offset drawn in a step is added in the next one";
  cam.update(0);
  EXPECT_NEAR(track.x, 24, 1e-9);
  EXPECT_NEAR(track.y, -24, 1e-9);
  EXPECT_NEAR(cam.shakeStrength(), 43.32, 1e-9);
  bus.dispatchEventWith(CameraView::CAM_SHAKE, false, 5);  // smaller, and an int: replaces
  EXPECT_DOUBLE_EQ(cam.shakeStrength(), 5);
  bus.dispatchEventWith(CameraView::CAM_SHAKE, false, std::string("big"));  // not a number
  EXPECT_DOUBLE_EQ(cam.shakeStrength(), 5);
  // Without a followed object the layers stay, the strength still decays.
  cam.setFollowObject(nullptr);
  const double x = track.x;
  for (int i = 0; i < 100; ++i) cam.update(0);
  EXPECT_DOUBLE_EQ(track.x, x);
  EXPECT_NEAR(cam.shakeStrength(), 5 * std::pow(0.95, 100), 1e-9);
}

TEST_F(Camera, ThePivotMovesTheLayerByTheUnscaledDifferenceAndTheScaleGoesToEveryMainLayer) {
  FakeLayer track;
  CameraView cam(0, 0, 0.275, draws({}));
  CameraLayer main;
  main.layer = &track;
  cam.addMainLayer(main);
  track.x = 50;
  cam.setPivotAndAdjustPosition(0, 0);  // the pivot it has
  EXPECT_DOUBLE_EQ(track.x, 50);
  cam.setPivotAndAdjustPosition(300, -20);
  EXPECT_DOUBLE_EQ(track.px, 300);
  EXPECT_DOUBLE_EQ(track.x, 350);
  EXPECT_DOUBLE_EQ(track.y, -20);
  cam.setScale(0.4);
  EXPECT_DOUBLE_EQ(track.scale, 0.4);
  EXPECT_DOUBLE_EQ(cam.scale(), 0.4);
}

// What the camera shows decides when some track bodies wake, so a race
// driven the same way must meet the same shake, whatever else drew random
// numbers before it (the replays behind the menus draw on every frame).
TEST_F(Camera, TheShakeOfANewCameraIsTheSameWhateverElseDrewRandomNumbers) {
  auto shakeOf = [](int drawnBefore) {
    for (int i = 0; i < drawnBefore; ++i) (void)std::rand();
    FakeLayer track;
    Follower car;
    car.layer = &track;
    CameraView cam(0, 0, 1.0);
    CameraLayer main;
    main.layer = &track;
    cam.addMainLayer(main);
    cam.setFollowObject(&car);
    GlobalEventDispatcher::Instance().dispatchEventWith(CameraView::CAM_SHAKE, false, 40.0);
    std::vector<double> xs;
    for (int i = 0; i < 20; ++i) {
      cam.update(0);
      xs.push_back(track.x);
      (void)std::rand();  // someone else drawing between the camera's steps
    }
    return xs;
  };
  const std::vector<double> first = shakeOf(0);
  EXPECT_NE(first.back(), 0) << "the camera did not shake";
  for (int before : {1, 7, 1000}) EXPECT_EQ(shakeOf(before), first) << before << " numbers drawn before";
}
