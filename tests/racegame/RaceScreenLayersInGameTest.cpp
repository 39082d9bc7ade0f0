// What a race frame shows in the running game, checked by its pixels: trick
// texts stand under the pause popup (nothing but the popup's own pixels
// inside its rectangle), the car's size on the screen follows its chassis
// and the camera's scale, the gas marker leaves the road ahead free, and the
// glow of the track turns no part of it into a white band.
#include <algorithm>
#include <cmath>

#include "RaceGameFixture.h"
#include "context/LayerContext.h"
#include "platform/display/Image.h"
#include "model/car/BodyPartDefinition.h"
#include "statemachines/race/SharedIngameData.h"
#include "ui/InfoTextView.h"
#include "ui/race/CarControlUI.h"
#include "ui/racehud/GameRaceHud.h"
#include "camera/CameraView.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "view/racetrack/RaceTrackCinema.h"

using racegametest::RaceGameTest;

namespace {
// Share of sampled pixels inside a stage rectangle where two shots differ.
double differing(const flowtest::Shot& a, const flowtest::Shot& b, const platform::Rectangle& r) {
  int n = 0, diff = 0;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(a.h, static_cast<int>(r.y + r.height)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(a.w, static_cast<int>(r.x + r.width)); ++x) {
      const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
      ++n;
      diff += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
    }
  return n ? static_cast<double>(diff) / n : 0;
}

bool white(const std::uint8_t* p) { return p[0] >= 250 && p[1] >= 250 && p[2] >= 250; }
}  // namespace

TEST_F(RaceGameTest, TrickTextsStandUnderThePausePopupAndTheCarShowsAtItsSize) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  raceFromTheMenu();
  if (!drawn()) GTEST_SKIP() << "no GL window here";
  gas(true);
  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 60)) << raceState();
  // The gas marker where the arrow key shows it: a thumb's size, not a
  // quarter of the road ahead.
  CarControlUI* input = CarControlUI::Instance();
  ASSERT_NE(input, nullptr);
  ASSERT_NE(input->gasMarker(), nullptr);
  const platform::Rectangle marker = input->gasMarker()->getBounds(nullptr);
  EXPECT_TRUE(input->gasMarker()->visible());
  EXPECT_LE(marker.width, 0.12 * LayerContext::WINDOW_WIDTH) << "the gas marker is " << marker.width << " wide";
  runFrames(90);
  gas(false);
  runFrames(60);  // the car rolls out and the camera settles on its scale

  // The car's picture on the screen: its chassis length at 30 pixels a
  // metre, times the camera's scale.
  auto& shared = race()->sharedIngameData();
  auto* car = dynamic_cast<CarView*>(shared.carModel->carView());
  auto* cinema = dynamic_cast<RaceTrackCinema*>(shared.raceTrackCinema.get());
  ASSERT_NE(car, nullptr);
  ASSERT_NE(cinema, nullptr);
  const auto& verts = shared.carModel->carDefinition()->body()->bodyVerts();
  ASSERT_FALSE(verts.empty());
  double minX = verts.front().x, maxX = verts.front().x;
  for (const auto& v : verts) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
  }
  const double scale = cinema->camera()->scale();
  EXPECT_GE(scale, 0.4 - 1e-6);
  EXPECT_LE(scale, 0.8 + 1e-6);
  const double expected = (maxX - minX) * 30 * scale;
  const flowtest::Shot withCar = shot("race_car");
  car->bodyViewDisplay()->setVisible(false);
  const flowtest::Shot withoutCar = shot("race_nocar");
  car->bodyViewDisplay()->setVisible(true);
  // Its picture covers the box the display list gives it, one frame apart
  // from the same frame without it; the box is as long as the chassis.
  const platform::Rectangle carBox = car->bodyViewDisplay()->bodyImage()->getBounds(nullptr);
  EXPECT_GT(differing(withCar, withoutCar, carBox), 0.25) << "the car's picture is not where it stands";
  // The body leans a little on the track; its picture spans its length within a fifth.
  EXPECT_NEAR(carBox.width, expected, 0.2 * expected)
      << "the car shows " << carBox.width << " wide at camera scale " << scale;

  // The glow: no band of full white over the track parts in view.
  EXPECT_LT(withCar.share(0, 0, 1, 1, white), 0.03) << "white share of the race frame";

  // A trick text, then the pause popup over it, then a text while it shows.
  LayerContext* layers = LayerContext::Instance();
  layers->showInfoMessage("Back Flip!", 0xFFFFFF);
  ASSERT_TRUE(tapWhenThere(GameRaceHud::PAUSE_BUTTON_ID, 20));
  ASSERT_TRUE(runUntil([&] { return raceState() == "Pause"; }, 20)) << raceState();
  runFrames(40);  // the popup's pop-in has ended
  layers->showInfoMessage("Airtime 1.2 s", 0xFFFF00);
  ASSERT_TRUE(layers->isShowingPopup());
  const platform::Rectangle popup = layers->currentPopup()->getBounds(nullptr);
  // The popup's own box: the popup layer's child covers the window with its
  // backdrop; its content panel is the centred box.
  const double pw = 0.5 * LayerContext::WINDOW_WIDTH, ph = 0.33 * LayerContext::WINDOW_HEIGHT;
  const platform::Rectangle box{static_cast<float>(0.5 * (LayerContext::WINDOW_WIDTH - pw)),
                                static_cast<float>(0.5 * (LayerContext::WINDOW_HEIGHT - ph)), static_cast<float>(pw),
                                static_cast<float>(ph)};
  EXPECT_GE(popup.width, box.width);
  const flowtest::Shot withTexts = shot("pause_texts");
  layers->infoTextView()->setVisible(false);
  const flowtest::Shot withoutTexts = shot("pause_notexts");
  layers->infoTextView()->setVisible(true);
  EXPECT_LT(differing(withTexts, withoutTexts, box), 0.002) << "a race text draws inside the pause popup";
  ASSERT_TRUE(tapWhenThere("pause.giveup", 20));
  ASSERT_TRUE(runUntil([&] { return gameState() == "MainState"; }, 60)) << gameState();
}
