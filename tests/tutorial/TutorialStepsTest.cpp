// The step kinds that show, lift or try something, on the game's real
// layers: what they put on the tutorial layer, what they give back, and how
// they end when what they need is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "context/GameContext.h"
#include "controller/view/IRaceInput.h"
#include "core/utils/LocalDatabase.h"
#include "layers/support/LayersFixture.h"
#include "model/PlayerModel.h"
#include "model/SettingsModel.h"
#include "platform/files/Files.h"
#include "platform/time/Timer.h"
#include "tutorial/TutorialFactory.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/steps/AskForRotationSettingsStep.h"
#include "tutorial/steps/RotationTutorialStep.h"
#include "tutorial/view/RotationTryOut.h"
#include "ui/KButton.h"

using nlohmann::json;

namespace {
struct HeldInput : IRaceInput {
  bool brake = false, gas = false;
  bool isAccelerating() const override { return gas; }
  bool isBraking() const override { return brake; }
  bool isSpecial() const override { return false; }
};
}  // namespace

class TutorialStepsTest : public layerstest::LayersTest {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("tutsteps_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    platform::Files::setApplicationFolder(folder);
    LocalDatabase::destroyForTests();
    LocalDatabase::init();
    LayersTest::SetUp();
    LayerContext::setWindowSize(960, 640);
    ApplicationContext::Instance()->setSettings(std::make_shared<SettingsModel>());
    ApplicationContext::Instance()->setPlayerModel(
        std::make_shared<PlayerModel>(json{{"_id", "p1"}, {"playername", "Ann"}}));
    GameContext::INVERTED_ROTATION = false;
    RotationTryOut::inputOverride = nullptr;
  }
  void TearDown() override {
    RotationTryOut::inputOverride = nullptr;
    GameContext::INVERTED_ROTATION = false;
    step.reset();
    LayersTest::TearDown();
    platform::TimerScheduler::instance().clearAll();
    LocalDatabase::destroyForTests();
    std::filesystem::remove_all(folder);
  }
  // Makes the step and runs it; its end is counted.
  bool run(const json& def, bool before = true) {
    step = TutorialFactory::createTutorialStep(def);
    EXPECT_TRUE(step) << def.dump();
    if (!step) return false;
    step->setOnFinish([this](TutorialStep*) { ++ended; });
    return step->execute(before);
  }
  void tapAt(float x, float y) {
    stage->injectTouch(1, platform::TouchPhase::Began, x, y);
    stage->injectTouch(1, platform::TouchPhase::Ended, x, y);
  }
  void tapButton(const std::string& id) {
    KButton* b = KButton::getButtonById(id);
    ASSERT_NE(b, nullptr) << id;
    const platform::Rectangle box = b->face()->getBounds(nullptr);
    tapAt(box.x + box.width / 2, box.y + box.height / 2);
  }
  void drive(RotationTryOut& t, int n, bool brake, bool gas) {
    input.brake = brake;
    input.gas = gas;
    for (int i = 0; i < n && step; ++i) t.tick();
  }

  std::filesystem::path folder;
  std::unique_ptr<TutorialStep> step;
  HeldInput input;
  int ended = 0;
};

// Without a race there is no input to turn the car with: both try-out kinds
// end at once, hand failure on, show nothing and leave the sense as it was.
TEST_F(TutorialStepsTest, RotationStepsOutsideARaceEndAtOnceAndShowNothing) {
  for (const char* kind : {"rotation", "invertedrotation"}) {
    SCOPED_TRACE(kind);
    ended = 0;
    const int before = layers->layerTutorial()->numChildren();
    EXPECT_FALSE(run(json{{"type", kind}, {"loca", "tutorial.flycontrolls.lean"}}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(layers->layerTutorial()->numChildren(), before);
    EXPECT_FALSE(GameContext::INVERTED_ROTATION);
    step->finish();
    step->dispose();
  }
}

// The inverted try-out flips the sense exactly while it runs: braking turns
// the picture counter-clockwise, and once both ways were held long enough the
// step ends, the try-out is gone and the sense is back.
TEST_F(TutorialStepsTest, InvertedTryOutFlipsTheSenseOnlyWhileItRuns) {
  RotationTryOut::inputOverride = &input;
  ASSERT_TRUE(run(json{{"type", "invertedrotation"}, {"loca", "tutorial.flycontrolls.lean"}}));
  EXPECT_TRUE(GameContext::INVERTED_ROTATION);
  auto* rotation = dynamic_cast<RotationTutorialStep*>(step.get());
  ASSERT_NE(rotation, nullptr);
  RotationTryOut* tryOut = rotation->tryOut();
  ASSERT_NE(tryOut, nullptr);
  EXPECT_TRUE(layers->layerTutorial()->isAncestorOf(tryOut));
  drive(*tryOut, 30, true, false);
  EXPECT_LT(tryOut->carRotation(), 0.0f);
  drive(*tryOut, 10, true, false);
  drive(*tryOut, 39, false, true);
  EXPECT_EQ(ended, 0);  // 39 ticks: 0.65 pi, not yet above 0.66 pi
  drive(*tryOut, 1, false, true);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(GameContext::INVERTED_ROTATION);
  EXPECT_EQ(rotation->tryOut(), nullptr);
}

// Yes stores the inverted sense for the player, applies it at once, and a
// fresh start (the settings read back from the store) still has it.
TEST_F(TutorialStepsTest, RotationSettingYesIsStoredAndApplied) {
  ASSERT_TRUE(run(json{{"type", "rotationsetting"}, {"loca", "tutorial.flycontrolls.lean"}}));
  ASSERT_NE(KButton::getButtonById(AskForRotationSettingsStep::YES_ID), nullptr);
  ASSERT_NE(KButton::getButtonById(AskForRotationSettingsStep::NO_ID), nullptr);
  tapButton(AskForRotationSettingsStep::YES_ID);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(ApplicationContext::Instance()->settings()->invertedRotation());
  EXPECT_TRUE(GameContext::INVERTED_ROTATION);
  EXPECT_EQ(KButton::getButtonById(AskForRotationSettingsStep::YES_ID), nullptr);
  SettingsModel again;
  again.setInvertedRotation(false);
  again.load("p1");
  EXPECT_TRUE(again.invertedRotation());
}

// The pointed-at button goes onto the tutorial layer where it stood on the
// screen, alone taking touches; tapping it ends the step, puts it back into
// its panel and still does what the button does. A disabled button is
// skipped like a missing one.
TEST_F(TutorialStepsTest, PressButtonLiftsTheButtonAndGivesItBack) {
  auto panel = std::make_shared<KPanel>(400, 300);
  panel->setPosition(100, 50);
  layers->layerUI()->addChild(panel);
  int pressed = 0;
  auto button = std::make_shared<KButton>("Go", 0xFFFFFF, [&](KButton&) { ++pressed; });
  button->setId("go");
  button->setPosition(40, 30);
  panel->addChild(button);
  const platform::Rectangle before = button->face()->getBounds(nullptr);

  ASSERT_TRUE(run(json{{"type", "pressbutton"}, {"buttonid", "go"}, {"loca", "tutorial.startrace3.go"}}));
  EXPECT_EQ(button->parent(), layers->layerTutorial().get());
  const platform::Rectangle lifted = button->face()->getBounds(nullptr);
  EXPECT_NEAR(lifted.x, before.x, 0.5);
  EXPECT_NEAR(lifted.y, before.y, 0.5);
  EXPECT_FALSE(layers->isInteractable());
  tapButton("go");
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(button->parent(), panel.get());
  EXPECT_FLOAT_EQ(button->x(), 40);
  EXPECT_FLOAT_EQ(button->y(), 30);
  EXPECT_TRUE(layers->isInteractable());
  step->finish();

  button->disable();
  ended = 0;
  EXPECT_FALSE(run(json{{"type", "pressbutton"}, {"buttonid", "go"}}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(button->parent(), panel.get());
  EXPECT_FALSE(run(json{{"type", "pressbutton"}, {"buttonid", "nosuchbutton"}}));
  // A wait right after a skipped step is skipped too.
  ended = 0;
  EXPECT_FALSE(run(json{{"type", "waitforevent"}, {"event", "tutorial.garage"}}, false));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(layers->isInteractable());
}

// The marked panel is lifted while the mechanic talks about it and goes back
// after the tap on his bubble; a panel that is not shown is skipped.
TEST_F(TutorialStepsTest, MarkAreaLiftsAShownPanelAndSkipsAHiddenOne) {
  auto holder = std::make_shared<KPanel>(600, 400);
  holder->setPosition(20, 80);
  layers->layerUI()->addChild(holder);
  auto area = std::make_shared<KPanel>(200, 100);
  area->setAreaid("maintenancepanel");
  area->setPosition(10, 10);
  holder->addChild(area);

  ASSERT_TRUE(
      run(json{{"type", "markarea"}, {"areaid", "maintenancepanel"}, {"loca", "tutorial.carmaintenance.intro"}}));
  EXPECT_EQ(area->parent(), layers->layerTutorial().get());
  EXPECT_FLOAT_EQ(area->getBounds(nullptr).x, 30);
  GlobalEventDispatcher::Instance().dispatchEventWith("tutorial.button.ok");
  EXPECT_EQ(ended, 1);
  step->finish();
  EXPECT_EQ(area->parent(), holder.get());
  EXPECT_FLOAT_EQ(area->x(), 10);
  EXPECT_TRUE(layers->isInteractable());

  area->removeFromParent();
  ended = 0;
  EXPECT_FALSE(
      run(json{{"type", "markarea"}, {"areaid", "maintenancepanel"}, {"loca", "tutorial.carmaintenance.intro"}}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(area->parent(), nullptr);
}
