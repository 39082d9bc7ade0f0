/*
 * Checks the server error screen: its texts, its layout with and without the developer hint, and
 * the state switch its OK button asks for. The fixture loads the real English texts from the asset
 * folder and listens on the global state machine dispatcher, collecting the transition names it is
 * asked for. Both are global, so TearDown puts the old folder back and removes the listener.
 */
#include <string>
#include <vector>

#include "core/localisation/LocaProvider.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "platform/files/Files.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "support/ScreensFixture.h"
#include "ui/stateui/ServerErrorUI.h"

using screenstest::ScreensTest;

namespace {
class ServerErrorTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The generated English texts, so the hint's placeholder is filled.
    oldFolder = platform::Files::applicationFolder();
    platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
    // Drops an instance left by earlier code, so that init starts without its texts.
    LocaProvider::destroyForTests();
    LocaProvider::init();
    bool loaded = false;
    LocaProvider::Instance()->loadForDeviceLanguage("en", [&](bool ok) { loaded = ok; });
    // The result arrives through the callback, so time has to move before the flag is read.
    advanceMs(10);
    ASSERT_TRUE(loaded);
    listener = StateMachineDispatcher::Instance().addEventListener(
        StateMachineDispatcher::SWITCH_STATE_REQUEST, [this](platform::Event& e) {
          // The pointer form of any_cast gives null for another payload type, so such an event is
          // passed over instead of throwing.
          if (auto* d = std::any_cast<SwitchStateRequestData>(&e.data)) switches.push_back(d->transition());
        });
  }
  void TearDown() override {
    ServerErrorUI::close();
    // The listener captures the fixture and the dispatcher lives on, so it has to go before the
    // fixture does.
    StateMachineDispatcher::Instance().removeEventListener(listener);
    LocaProvider::destroyForTests();
    platform::Files::setApplicationFolder(oldFolder);
    ScreensTest::TearDown();
  }
  platform::ListenerId listener = 0;
  std::filesystem::path oldFolder;
  std::vector<std::string> switches;
};
}  // namespace

TEST_F(ServerErrorTest, OkAsksForTheWayBackToTheLogIn) {
  auto screen = ServerErrorUI::create(ServerError("no such player", "player", "notfound"));
  EXPECT_EQ(screen->parent(), layers->layerTutorial().get());
  EXPECT_EQ(ServerErrorUI::create(), screen) << "an existing screen is returned as it is";
  ASSERT_NE(screen->devHint(), nullptr);
  const std::string hint = screen->devHint()->text();
  for (const char* part : {"no such player", "player", "notfound"})
    EXPECT_NE(hint.find(part), std::string::npos) << hint;
  EXPECT_EQ(screen->headline()->text(), LocaProvider::Instance()->getLocaWithArgs("error.title"));
  EXPECT_EQ(screen->description()->text(), LocaProvider::Instance()->getLocaWithArgs("error.description"));
  // If the lookup gave back the key itself, the two comparisons above would still hold; this rules
  // that out.
  EXPECT_NE(screen->headline()->text(), "error.title");

  screen->okButton()->cb()(*screen->okButton());
  EXPECT_EQ(switches, std::vector<std::string>{"ase_apsm"});

  ServerErrorUI::close();
  EXPECT_EQ(ServerErrorUI::instance(), nullptr);
  EXPECT_EQ(screen->parent(), nullptr);
}

TEST_F(ServerErrorTest, LayoutWithAndWithoutTheDeveloperHint) {
  for (bool withError : {false, true}) {
    auto screen = withError ? ServerErrorUI::create(ServerError("m", "s", "t")) : ServerErrorUI::create();
    const auto& panel = screen->panel();
    EXPECT_FLOAT_EQ(panel->width(), 768);
    EXPECT_FLOAT_EQ(panel->height(), 432);
    // The panel is 0.8 of the window each way and centred: (960 - 768) / 2 = 96 and (540 - 432) /
    // 2 = 54.
    EXPECT_FLOAT_EQ(panel->x(), 96);
    EXPECT_FLOAT_EQ(panel->y(), 54);
    const auto& ok = screen->okButton();
    EXPECT_FLOAT_EQ(ok->y() + ok->height(), 432 - 13) << "one margin above the bottom edge";
    EXPECT_FLOAT_EQ(screen->headline()->y(), 0);
    EXPECT_FLOAT_EQ(screen->description()->y(), screen->headline()->height());
    EXPECT_EQ(screen->devHint() != nullptr, withError);
    double below = ok->height() + (withError ? screen->devHint()->height() : 0);
    // The description gets the height that headline, hint and button leave over, to within 1.
    EXPECT_NEAR(screen->description()->height(), 432 - screen->headline()->height() - below, 1);
    // Needed in each round, since create returns a screen that still exists and the second round
    // would then find no hint.
    ServerErrorUI::close();
  }
}
