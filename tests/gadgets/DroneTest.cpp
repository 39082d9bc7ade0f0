#include "GadgetFixture.h"
#include "controller/DroneController.h"
#include "model/car/CarModel.h"
#include "platform/display/Sprite.h"

// The drone hovers above the car's body picture with a lag and fires one
// 50 ms beam per removed debris piece once the track is shown.
TEST_F(GadgetFixture, DroneFollowsTheCarAndFiresABeamPerDebrisPiece) {
  ctx()->startPhysics(false);
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(20, 5);  // 600, 150 px
  CarModel car({"rear", "front"});
  car.setCarBody(ctx()->createBody(bd));
  auto layer = std::make_shared<platform::Sprite>();
  DroneController drone(car, [&] { return layer.get(); });

  // A piece removed before the track is shown fires nothing.
  auto piece = std::make_shared<platform::Sprite>();
  piece->setPosition(700, 300);
  GlobalEventDispatcher::Instance().dispatchEventWith("ks_debris_dest", false, platform::DisplayObjectPtr(piece));
  EXPECT_EQ(drone.runningLasers(), 0u);

  drone.onInitDone();
  drone.update(kStep);
  EXPECT_NEAR(drone.droneView()->x(), 600 * 0.06, 1e-3);
  EXPECT_NEAR(drone.droneView()->y(), (150 - 200) * 0.06, 1e-3);
  for (int i = 1; i < 10; ++i) drone.update(kStep);
  EXPECT_NEAR(drone.droneView()->x(), 600 * (1 - std::pow(0.94, 10)), 1e-2);  // about 46 %

  // Two pieces 0.1 s apart: two beams one after the other, each 50 ms.
  GlobalEventDispatcher::Instance().dispatchEventWith("ks_debris_dest", false, platform::DisplayObjectPtr(piece));
  EXPECT_EQ(drone.runningLasers(), 1u);
  EXPECT_EQ(layer->getChildAt(-1).get(), drone.droneView().get());  // drawn over its beam
  for (int i = 0; i < 4; ++i) runFrame();
  EXPECT_EQ(drone.runningLasers(), 0u);
  for (int i = 0; i < 2; ++i) runFrame();
  GlobalEventDispatcher::Instance().dispatchEventWith("ks_debris_dest", false, platform::DisplayObjectPtr(piece));
  EXPECT_EQ(drone.runningLasers(), 1u);
  EXPECT_EQ(layer->numChildren(), 2);

  // Disposed within a beam: it goes back to its pool and no timer fires later.
  drone.dispose();
  EXPECT_EQ(layer->numChildren(), 0);
  for (int i = 0; i < 10; ++i) runFrame();
  EXPECT_EQ(drone.runningLasers(), 0u);
}
