/*
 * Runs the flight of a collected coin over a local event bus and the tween manager, with time
 * advanced by hand. A test puts a coin into the shifted and scaled track sprite, raises
 * gadgetcollected, and watches the coin move to the layer and finally lose its parent. The tween
 * manager is one shared instance, so the fixture clears it before and after each test to keep
 * flights from leaking between them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controller/GadgetAnimationController.h"
#include "controller/IRaceBus.h"
#include "model/InventoryItem.h"
#include "model/physics/gadgets/GadgetCollectData.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"

namespace {
std::shared_ptr<GadgetCollectData> collected(const std::string& subtype, platform::DisplayObjectPtr picture) {
  nlohmann::json item{{"tid", "gadget" + subtype}, {"itype", "gadget"}, {"subtype", subtype}};
  auto data = std::make_shared<GadgetCollectData>();
  data->item = std::make_shared<InventoryItem>(item);
  // The picture itself travels in the event, which is how the controller can take it out of the
  // track.
  data->emitterHook = std::move(picture);
  return data;
}
}  // namespace

class CoinFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::TweenManager::instance().clear();
    services.bus = &bus;
    layer = std::make_shared<platform::Sprite>();
    track = std::make_shared<platform::Sprite>();
    // With no offset or scale, a forgotten coordinate conversion would go unnoticed; here local x
    // 40 becomes 120 in the layer.
    track->setX(100);
    track->setScale(0.5f);
    layer->addChild(track);
  }
  void TearDown() override { platform::TweenManager::instance().clear(); }
  platform::DisplayObjectPtr coinOnTrack(float x, float y) {
    auto coin = std::make_shared<platform::Quad>(10, 10, 0xFFCC00);
    coin->setX(x);
    coin->setY(y);
    track->addChild(coin);
    return coin;
  }

  LocalRaceBus bus;
  RaceServices services;
  std::shared_ptr<platform::Sprite> layer;
  std::shared_ptr<platform::Sprite> track;
};

TEST_F(CoinFlightTest, CoinFliesFromItsPlaceToTheMoneyDisplayAndIsReleased) {
  GadgetAnimationController flights(services, layer.get(), 960, 540);
  auto coin = coinOnTrack(40, 20);
  bus.raise("gadgetcollected", collected("coin", coin));
  ASSERT_EQ(coin->parent(), layer.get()) << "the flight takes the picture out of the track view";
  EXPECT_FLOAT_EQ(coin->x(), 100 + 40 * 0.5f);
  EXPECT_FLOAT_EQ(coin->y(), 20 * 0.5f);
  platform::TweenManager::instance().advance(GadgetAnimationController::FLIGHT_SECONDS / 2);
  EXPECT_EQ(flights.flightsInProgress(), 1u);
  // Half a flight plus a whole one overshoots the end, so rounding can't leave the coin in the
  // air.
  platform::TweenManager::instance().advance(GadgetAnimationController::FLIGHT_SECONDS);
  EXPECT_EQ(flights.flightsInProgress(), 0u);
  EXPECT_EQ(coin->parent(), nullptr);
}

TEST_F(CoinFlightTest, BoostersStartNoFlight) {
  GadgetAnimationController flights(services, layer.get(), 960, 540);
  auto booster = coinOnTrack(0, 0);
  bus.raise("gadgetcollected", collected("accelleration", booster));
  EXPECT_EQ(flights.flightsInProgress(), 0u);
  EXPECT_EQ(booster->parent(), track.get());
}

TEST_F(CoinFlightTest, DisposeReleasesEveryCoinInFlight) {
  auto flights = std::make_unique<GadgetAnimationController>(services, layer.get(), 960, 540);
  for (int i = 0; i < 3; ++i) bus.raise("gadgetcollected", collected("coin", coinOnTrack(i * 20.0f, 0)));
  ASSERT_EQ(layer->numChildren(), 4);  // the track and three coins
  flights->dispose();
  EXPECT_EQ(layer->numChildren(), 1);
  // The controller object still exists here, so this exercises dispose itself and not the
  // destructor.
  platform::TweenManager::instance().advance(1);  // no tween runs after disposal
  flights.reset();
}
