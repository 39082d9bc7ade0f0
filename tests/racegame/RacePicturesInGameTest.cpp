// What a race draws besides the cars and the track, in the running game:
// the head start's beam, the fight drone over the car and its lasers at the
// debris of a blown-up building, the centre-of-mass marker of the settings'
// developer switch, and the ghosts' name labels kept on the screen (or
// without names in the marketing mode). The pictures are checked where they
// are drawn when there is a display.
#include "RaceGameFixture.h"

#include <box2d/box2d.h>

#include "context/PhysicsContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/TicketModel.h"
#include "serverapi/TicketLoader.h"
#include "core/utils/TrackData.h"
#include "core/utils/Vec2.h"
#include "model/TrackModel.h"
#include "controller/DroneController.h"
#include "controller/GhostCarController.h"
#include "ghostcar/GhostCarPlayer.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/stateui/SettingsMenuUI.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "view/racetrack/BasicRaceTrackView.h"
#include "view/racetrack/PlayernameLabel.h"
#include "view/racetrack/RaceTrackCinema.h"

using racegametest::RaceGameTest;

namespace {

bool cyan(const std::uint8_t* p) { return p[0] < 140 && p[1] > 170 && p[2] > 200; }
bool white(const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

class RacePictures : public RaceGameTest {
 protected:
  RaceTrackCinema* cinema() {
    RaceStateMachine* r = race();
    return r ? dynamic_cast<RaceTrackCinema*>(r->sharedIngameData().raceTrackCinema.get()) : nullptr;
  }
  ControllerCollection& controllers() { return *race()->sharedIngameData().controllerCollection; }
  CarView* carView() { return dynamic_cast<CarView*>(race()->sharedIngameData().carModel->carView()); }

  // A finger drawn up the screen, as a player scrolls a list.
  void drag(float x, float y0, float y1) {
    auto& stage = loop->stage();
    stage.injectTouch(1, platform::TouchPhase::Began, x, y0);
    frame();
    for (int i = 1; i <= 20; ++i) {
      stage.injectTouch(1, platform::TouchPhase::Moved, x, y0 + (y1 - y0) * i / 20);
      frame();
    }
    stage.injectTouch(1, platform::TouchPhase::Ended, x, y1);
    frame();
    runFor(1.2);  // the list glides to a stop
  }
  // The settings screen's developer rows (further down the list), then
  // back to the main menu.
  void switchDeveloperRows(const std::vector<std::string>& rows) {
    ASSERT_TRUE(tapWhenThere("settings"));
    ASSERT_TRUE(waitState("SettingsState")) << gameState();
    runFor(0.5);
    for (const auto& row : rows) {
      const std::string id = SettingsMenuUI::ROW_BUTTON_PREFIX + row;
      // Scrolled as a player scrolls: until the row's switch stands in the
      // window below the top bar, however long the list has grown.
      const float top = static_cast<float>(PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0);
      for (int i = 0; i < 8; ++i) {
        KButton* b = KButton::getButtonById(id);
        ASSERT_NE(b, nullptr) << row;
        const float y = b->localToGlobal({b->width() / 2, b->height() / 2}).y;
        if (y > top + b->height() && y < LayerContext::WINDOW_HEIGHT - b->height()) break;
        if (y >= LayerContext::WINDOW_HEIGHT - b->height()) drag(480, 500, 350);
        else drag(480, 300, 450);
      }
      ASSERT_TRUE(tapWhenThere(id)) << row;
      runFor(0.5);
    }
    ASSERT_TRUE(tapWhenThere("backbutton"));
    ASSERT_TRUE(waitState("MainState")) << gameState();
    runFor(1.0);
  }
  // The developer's cheat gives the level the drone is sold at; the drone
  // is bought as the shop buys it.
  void buyFightDrone() {
    bool done = false;
    ServerAPI::Instance()->cheat([&](const nlohmann::json&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    done = false;
    ServerAPI::Instance()->buyItem("fightdrone", [&](const nlohmann::json& reply) {
      if (reply.is_object() && reply.contains("player") && reply["player"].is_object())
        ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(reply["player"]));
      done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    bool owned = false;
    for (const auto& item : player()->inventory()) owned |= item && item->id() == "fightdrone" && item->stack() > 0;
    ASSERT_TRUE(owned) << "the drone was not bought";
  }
  // Gas while below the middle of the head-start window, to the lights out.
  void winTheHeadStart() {
    const auto [lo, hi] = headStartWindow();
    const double target = (lo + hi) / 2;
    ASSERT_TRUE(runUntil(
        [&] {
          if (raceState() != "RPMGame") return true;
          gas(powerFraction() < target);
          return false;
        },
        60))
        << raceState();
    ASSERT_EQ(count("ks_rpmwon"), 1) << "the head start was missed";
  }
  // A label's drawn box lies inside the rectangle (stage units).
  static bool inside(const platform::Rectangle& box, const platform::Rectangle& r) {
    const float e = 0.5f;
    return box.left() >= r.left() - e && box.right() <= r.right() + e && box.top() >= r.top() - e &&
           box.bottom() <= r.bottom() + e;
  }
};

}  // namespace

TEST_F(RacePictures, TheHeadStartBeamTheDroneWithItsLasersTheMassMarkerAndTheGhostLabelsOnTheScreen) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  runFor(1.5);
  switchDeveloperRows({"masscenter"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PhysicsContext::SHOW_MASS_CENTER) << "the developer switch did not reach the race";
  buyFightDrone();
  if (HasFatalFailure()) return;
  raceFromTheMenu();
  if (HasFatalFailure()) return;
  listen("ks_rpmwon");

  // Set up: the drone over the track, the marker on the car's body picture.
  DroneController* drone = controllers().droneController();
  ASSERT_NE(drone, nullptr) << "an owned drone flies in every race";
  ASSERT_NE(drone->droneView(), nullptr);
  EXPECT_EQ(drone->droneView()->parent(), cinema()->droneLayer()) << "the drone is not over the track";
  ASSERT_NE(carView(), nullptr);
  ASSERT_NE(carView()->massMarker(), nullptr) << "no centre-of-mass marker";
  EXPECT_EQ(carView()->massMarker()->parent(), carView()->bodyViewDisplay().get());

  // The head start: the beam over the car, ending at the head-start point, for 300 ms.
  winTheHeadStart();
  if (HasFatalFailure()) return;
  ASSERT_EQ(raceState(), "Race");
  const auto& beam = cinema()->headStartBeam();
  ASSERT_NE(beam, nullptr) << "no beam at the head start";
  ASSERT_EQ(beam->parent(), carView()->parent()) << "the beam is not in the car's layer";
  EXPECT_GT(beam->parent()->getChildIndex(beam.get()), beam->parent()->getChildIndex(carView()))
      << "the beam is not over the car";
  const Vec2 target = race()->sharedIngameData().raceTrackModel()->trackData()->getCarHeadstartPosition();
  EXPECT_NEAR(beam->x() + beam->width(), target.x * 30, 0.5);
  EXPECT_NEAR(beam->y(), target.y * 30 - 25, 0.5);
  EXPECT_NEAR(beam->width(), 600, 0.5);
  EXPECT_NEAR(beam->height(), 100, 0.5);
  if (drawn()) {
    const platform::Rectangle b = beam->getBounds(nullptr);
    auto s = shot("race-beam");
    const double W = s.w, H = s.h;
    const double x0 = std::max(0.0, b.x / 960.0), x1 = std::min(1.0, (b.x + b.width) / 960.0);
    const double y0 = std::max(0.0, (b.y + 0.3 * b.height) / (H * 960.0 / W)),
                 y1 = std::min(1.0, (b.y + 0.7 * b.height) / (H * 960.0 / W));
    ASSERT_LT(x0, x1);
    // The beam's cyan and its white core, and the head start's burst of
    // random white sparks over it; the sky there is neither.
    EXPECT_GT(s.share(x0, y0, x1, y1, [](const std::uint8_t* p) { return cyan(p) || white(p); }), 0.3)
        << "no beam drawn where it stands";
  }
  runFrames(19);  // 300 ms and a frame
  EXPECT_EQ(cinema()->headStartBeam(), nullptr) << "the beam outlived its 300 ms";

  // The race: the labels stay inside their rectangle in every frame, also
  // when their ghost has left the screen; the drone fires at debris.
  GhostCarController* ghosts = controllers().ghostCarController();
  ASSERT_NE(ghosts, nullptr);
  ASSERT_FALSE(ghosts->labels().empty()) << "the raced track has no ghosts";
  for (const auto& l : ghosts->labels()) EXPECT_NE(l->text().find(' '), std::string::npos) << l->text();
  const platform::Rectangle rect = ghosts->labelRectangle();
  EXPECT_NEAR(rect.left(), 96, 0.01);
  EXPECT_NEAR(rect.right(), 960, 0.01);
  EXPECT_GT(rect.top(), 0);
  EXPECT_NEAR(rect.bottom(), LayerContext::WINDOW_HEIGHT, 0.01);
  int outside = 0, clamped = 0, frames = 0, laserFrames = 0;
  // The labels stand in the track's background layer, so a part of the
  // track drawn in front may cover a held label now and then: up to six
  // pictures, a second apart, until one shows the name.
  bool nameSeen = false, shotLasers = false;
  int labelShots = 0, nextLabelShot = 120;
  driveRace(
      [&] {
        ++frames;
        for (std::size_t i = 0; i < ghosts->labels().size(); ++i) {
          auto* label = dynamic_cast<PlayernameLabel*>(ghosts->labels()[i].get());
          if (!label) continue;
          const platform::Rectangle box = label->view()->getBounds(nullptr);
          if (!inside(box, rect)) ++outside;
          const IRaceDisplayObject* body = ghosts->players()[i]->bodyView();
          const bool moved = std::abs(label->x() - body->x()) > 0.5 || std::abs(label->y() - (body->y() - 45)) > 0.5;
          if (!moved) continue;
          ++clamped;
          if (!nameSeen && labelShots < 6 && drawn() && frames > nextLabelShot && label->alpha() >= 1 &&
              !label->text().empty()) {
            ++labelShots;
            nextLabelShot = frames + 60;
            auto s = shot("race-labels");
            const double k = 960.0 / s.w;
            // Where the name's line is set inside the label's box.
            platform::Rectangle ink = box;
            if (auto* field = dynamic_cast<platform::TextField*>(label->view()->getChildAt(0).get())) {
              const platform::Rectangle t = field->textBounds();
              const platform::Point a = field->localToGlobal({t.x, t.y}),
                                    b = field->localToGlobal({t.right(), t.bottom()});
              ink = {a.x, a.y, b.x - a.x, b.y - a.y};
            }
            nameSeen = s.share(ink.x / 960.0, ink.y / (s.h * k), (ink.x + ink.width) / 960.0,
                               (ink.y + ink.height) / (s.h * k), white) > 0.03;
          }
        }
        if (drone->runningLasers() > 0) {
          ++laserFrames;
          if (!shotLasers && drawn()) {
            shotLasers = true;
            shot("race-drone-lasers");
          }
        }
        return frames >= 60 * 40 && laserFrames > 0 && clamped > 0;
      },
      120);
  EXPECT_EQ(outside, 0) << "label boxes outside the rectangle, of " << frames << " racing frames";
  EXPECT_GT(clamped, 0) << "no label was ever held on the screen";
  if (drawn()) {
    EXPECT_TRUE(nameSeen) << "no name drawn in a kept label, in " << labelShots << " pictures";
  }
  EXPECT_GT(laserFrames, 0) << "the drone never fired at debris";
  // The drone hovers over the car.
  const auto& dv = drone->droneView();
  EXPECT_NEAR(dv->x(), race()->sharedIngameData().carModel->bodyPixelX(), 400);
  EXPECT_LT(dv->y(), race()->sharedIngameData().carModel->bodyPixelY());
}

TEST_F(RacePictures, InTheMarketingModeTheGhostLabelsShowNoNames) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  runFor(1.5);
  switchDeveloperRows({"marketing"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ApplicationContext::MARKETING_MODE);
  // The preview hides its buttons for the store pictures; the ticket it
  // shows goes to the garage as its select-car button sends it.
  ASSERT_TRUE(tapWhenThere("startrace"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  std::shared_ptr<TicketModel> ticket;
  loadPreviewTicket(ticket);
  if (HasFatalFailure()) return;
  StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_garage", ticket);
  ASSERT_TRUE(waitState("GarageState")) << gameState();
  runFor(0.5);
  ASSERT_TRUE(tapWhenThere("finalystartrace"));
  ASSERT_TRUE(waitState("RaceState", 30)) << gameState();
  ASSERT_TRUE(runUntil([&] { return raceState() == "RPMGame"; }, 60)) << raceState();
  GhostCarController* ghosts = controllers().ghostCarController();
  ASSERT_NE(ghosts, nullptr);
  ASSERT_FALSE(ghosts->labels().empty()) << "the raced track has no ghosts";
  for (const auto& l : ghosts->labels()) EXPECT_EQ(l->text(), "");
}
