/*
 * Tests the PlayerHUD on the UI layer: handing the back button from one owner to another, the back
 * key, the resource counters, the particles of a resource bar, renaming and the blink marker. The
 * fixture makes a new HUD for each test and takes it down before the layers beneath it. Player
 * data goes in as a new PlayerModel on the ApplicationContext, and the counter tests then dispatch
 * PlayerModel::UPDATE to have it shown. Static hooks and the virtual clock outlast a single test,
 * so a test that sets them puts them back before it ends.
 */
#include "context/GameContext.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "support/LayersFixture.h"
#include "ui/KButton.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/stateui/StateHud.h"

using layerstest::LayersTest;

namespace {
// The number shown, without the locale's grouping marks.
std::string digits(const std::string& s) {
  // Both 1,200 and 1.200 come out as 1200, so the tests don't depend on the locale. A plus sign is
  // kept, because the resource bar's text is compared with it.
  std::string out;
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == '+') out += c;
  return out;
}

class PlayerHUDTest : public LayersTest {
 protected:
  // The base goes first, because the HUD is put on the UI layer that it sets up.
  void SetUp() override {
    LayersTest::SetUp();
    GameContext::init();
    hud = PlayerHUD::create();
  }
  // The reverse of SetUp: the HUD has to go while its layer and the contexts still exist.
  void TearDown() override {
    PlayerHUD::destroyForTests();
    GameContext::destroyForTests();
    LayersTest::TearDown();
  }
  // Installs a whole new model instead of changing the old one. Tests that look at the counters
  // dispatch the update event themselves afterwards.
  void setPlayer(double a, double b, double p, int level = 7) {
    nlohmann::json j = {{"_id", "p1"},
                        {"playername", "Rita"},
                        {"level", level},
                        {"resources", {{"currencyA", a}, {"currencyB", b}, {"premium", p}}}};
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(j));
  }
  // Borrowed from PlayerHUD, which also destroys it; the tests must not delete it.
  PlayerHUD* hud = nullptr;
};
}  // namespace

TEST_F(PlayerHUDTest, CreateOnceTopmostOnTheUiLayer) {
  auto other = std::make_shared<platform::Sprite>();
  layers->layerUI()->addChild(other);
  // The sprite added above lies over the HUD, so this second create has to return the same object
  // and raise it to the top again.
  EXPECT_EQ(PlayerHUD::create(), hud);
  EXPECT_EQ(layers->layerUI()->getChildAt(-1).get(), hud);
  EXPECT_FLOAT_EQ(hud->height(), hud->barPicture()->height());
  EXPECT_FLOAT_EQ(hud->barPicture()->width(), 960);
  // The resources take the right 74 percent of the width and so begin at 960 - 710.4 = 249.6.
  EXPECT_FLOAT_EQ(hud->resources()->x(), 960 - 0.74f * 960);
  ASSERT_NE(hud->backButton(), nullptr);
  EXPECT_EQ(hud->backButton()->id(), "backbutton");
  EXPECT_EQ(KButton::getButtonById("backbutton"), hud->backButton().get());
  EXPECT_FLOAT_EQ(hud->backButton()->x(), 3) << "the offset is in stage units";
  EXPECT_NEAR(hud->backButton()->y(), 0.018 * hud->height(), 1e-4);
}

TEST_F(PlayerHUDTest, BackButtonHandOverBetweenStateAndOverlay) {
  int stateBacks = 0, overlayCloses = 0;
  hud->initBackButton(std::string("Back"), [&](KButton&) { ++stateBacks; });
  // An overlay takes the button over and keeps what it replaced.
  BackButtonState saved = hud->initBackButton(std::string("Close"), [&](KButton&) { ++overlayCloses; });
  // initBackButton returns what it replaced. The optional text also tells whether there was a
  // labelled, visible button: it is empty if the button was hidden.
  ASSERT_TRUE(saved.text.has_value());
  EXPECT_EQ(*saved.text, "Back");
  EXPECT_TRUE(hud->pressBackButton());
  EXPECT_EQ(overlayCloses, 1);
  // Given back on the overlay's disposal.
  hud->initBackButton(saved.text, saved.cb);
  // Whoever gives the button back also hides it again if no text was saved. Here the text is Back,
  // so the button stays visible.
  if (!saved.text) hud->toggleBackButton(false);
  EXPECT_EQ(hud->backButton()->text(), "Back");
  EXPECT_TRUE(hud->pressBackButton());
  EXPECT_EQ(stateBacks, 1);
  // After three set-ups the id still has to find the button now in use, not one that was replaced.
  EXPECT_EQ(KButton::getButtonById("backbutton"), hud->backButton().get());

  // On a state with the button hidden, the overlay gives it back hidden.
  hud->toggleBackButton(false);
  BackButtonState hidden = hud->initBackButton(std::string("Close"), [&](KButton&) { ++overlayCloses; });
  EXPECT_FALSE(hidden.text.has_value());
  // The state's callback was installed a moment ago, yet a hidden button is recorded without it.
  EXPECT_FALSE(hidden.cb);
  hud->initBackButton(hidden.text, hidden.cb);
  // This has to follow the restoring call, so that hiding is the last word on the button's
  // visibility.
  if (!hidden.text) hud->toggleBackButton(false);
  EXPECT_FALSE(hud->pressBackButton()) << "hidden: nothing is called";
}

TEST_F(PlayerHUDTest, MiniButtonRecordsAndReplacements) {
  int pauses = 0;
  hud->toggleBackButton(false);
  // Gives the hidden button a callback, so that the record checked below has one to carry.
  hud->backButton()->setCb([](KButton&) {});
  BackButtonState fromHidden = hud->initMiniBackButton([&](KButton&) { ++pauses; });
  EXPECT_TRUE(fromHidden.text.has_value()) << "the mini button records a hidden button too";
  EXPECT_TRUE(fromHidden.cb);
  EXPECT_TRUE(hud->backButton()->visible());
  EXPECT_EQ(hud->backButton()->text(), "");
  BackButtonState fromMini = hud->initBackButton(std::string("Back"), nullptr);
  EXPECT_FALSE(fromMini.text.has_value()) << "the mini button has no label";
  EXPECT_TRUE(hud->pressBackButton()) << "visible without a callback: true, nothing called";
  // The mini button's callback was replaced along with it, so the press must not reach it.
  EXPECT_EQ(pauses, 0);
}

TEST_F(PlayerHUDTest, TogglesLeaveTheBackButtonAlone) {
  // The resources stand for the rest of the HUD here; the back button must stay usable while they
  // are hidden.
  hud->toggleAllButBackButton(false);
  EXPECT_FALSE(hud->getToggleAllButBackButtonState());
  EXPECT_FALSE(hud->resources()->visible());
  EXPECT_TRUE(hud->backButton()->visible());
  hud->toggleAllButBackButton(true);
  EXPECT_TRUE(hud->getToggleAllButBackButtonState());
}

TEST_F(PlayerHUDTest, BackKeyPressesTheHudButtonWhenNoPopupShows) {
  int backs = 0, quits = 0;
  hud->initBackButton(std::string("Back"), [&](KButton&) { ++backs; });
  // The back key reaches the HUD through its seam, as the game wires it.
  AndroidBackButtonHandler::pressHudBackButton = [] { return StateHud::pressBackButton(); };
  // Counts how often the handler asks for the quit popup, which it should do only when the HUD has
  // not taken the key.
  AndroidBackButtonHandler::closeAppPopupFactory = [&] {
    ++quits;
    return std::make_shared<layerstest::TestPopup>("quit");
  };
  platform::KeyboardEvent key;
  key.keyCode = AndroidBackButtonHandler::BACK_KEY_CODE;
  stage->injectKey(true, key);
  EXPECT_EQ(backs, 1);
  hud->toggleBackButton(false);
  // With the button hidden the press returns false, so the handler moves on to the quit popup.
  stage->injectKey(true, key);
  EXPECT_EQ(quits, 1);
  // Both hooks are static, and this one captures the local counter by reference. Left in place it
  // would point to a variable that is gone once the test returns.
  AndroidBackButtonHandler::closeAppPopupFactory = nullptr;
  AndroidBackButtonHandler::pressHudBackButton = nullptr;
}

TEST_F(PlayerHUDTest, ResourceCountersCountUpToThePlayersAmounts) {
  // The rules have to be there before the update event, as the counters stay at 0 without them;
  // the next test checks that side.
  GameContext::Instance()->setGameRules(std::make_shared<GameRules>());
  setPlayer(1200, 340, 15);
  GlobalEventDispatcher::Instance().dispatchEventWith(PlayerModel::UPDATE);
  auto& a = hud->resources()->playerCurrencyA();
  // The event only starts the counting, so the text is still 0 until time moves on.
  EXPECT_EQ(digits(a->shownText()), "0");
  advance(0.5);
  const long long half = std::stoll(digits(a->shownText()));
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 1200);
  // 0.5 + 0.6 = 1.1 seconds in total, by which time the counters have reached their final amounts.
  advance(0.6);
  EXPECT_EQ(digits(a->shownText()), "1200");
  EXPECT_EQ(digits(hud->resources()->playerCurrencyB()->shownText()), "340");
  EXPECT_EQ(digits(hud->resources()->playerPremium()->shownText()), "15");
  EXPECT_EQ(hud->resources()->playerInfo()->nameText()->text(), "Rita");
  EXPECT_EQ(hud->resources()->playerInfo()->levelStar()->levelText()->text(), "7");
}

TEST_F(PlayerHUDTest, NoCountingBeforeTheGameRules) {
  setPlayer(500, 0, 0);
  GlobalEventDispatcher::Instance().dispatchEventWith(PlayerModel::UPDATE);
  // Longer than the 1.1 seconds that were enough for a full count in the test above, so a 0 here
  // can't be a counter that is merely still on its way.
  advance(1.2);
  EXPECT_EQ(digits(hud->resources()->playerCurrencyA()->shownText()), "0");
}

TEST_F(PlayerHUDTest, ResourceBarHidesZerosAndSendsItsParticlesOnce) {
  // Zero amounts are hidden by leaving the label out altogether, so its accessor returns null and
  // has to be checked before use.
  ResourceBar bar(600, 60, Resources{0, 50, 0}, true, true);
  EXPECT_EQ(bar.caLabel(), nullptr);
  EXPECT_EQ(bar.cpLabel(), nullptr);
  ASSERT_NE(bar.cbLabel(), nullptr);
  EXPECT_EQ(digits(bar.cbLabel()->shownText()), "+50");
  // 0.5 is shown as 0. When zeros are to be hidden, the bar below treats the same amount as zero
  // too and makes no label for it.
  ResourceBar withHalf(600, 60, Resources{0.5, 0, 0}, false);
  EXPECT_EQ(digits(withHalf.caLabel()->shownText()), "0");
  ResourceBar hidden(600, 60, Resources{0.5, 0, 0}, true);
  EXPECT_EQ(hidden.caLabel(), nullptr);

  auto shown = std::make_shared<ResourceBar>(600, 60, Resources{100, 50, 3}, false);
  layers->popupLayer()->addChild(shown);
  // Switched on before the trigger, so that the timers it sets run on the virtual clock.
  platform::Clock::useVirtualTime(true);
  shown->triggerParticles(1);
  platform::Clock::advance(5);
  // Moving the clock fires nothing by itself; the poll runs the timers that have come due.
  platform::TimerScheduler::instance().poll();
  // The number of particles does not grow with large amounts: 100 and 50 both end at 5, while 3
  // ends at 3.
  EXPECT_EQ(hud->hudParticles()->currencyAEmitter()->lastActiveIndex(), 5);
  EXPECT_EQ(hud->hudParticles()->currencyBEmitter()->lastActiveIndex(), 5);
  EXPECT_EQ(hud->hudParticles()->premiumEmitter()->lastActiveIndex(), 3);
  platform::Clock::advance(50);
  platform::TimerScheduler::instance().poll();
  platform::Clock::useVirtualTime(false);
  EXPECT_EQ(hud->hudParticles()->premiumEmitter()->lastActiveIndex(), 3) << "a bar shows its particles once";
  shown->removeFromParent();
  shown->dispose();
}

TEST_F(PlayerHUDTest, RenameOnlyOnceAndOnlyWithFourToTwentyCharacters) {
  // The lengths sit on both sides of each limit: 3 and 4 at the lower end, 20 and 21 at the upper.
  for (auto [text, ok] : std::vector<std::pair<std::string, bool>>{{"", false},
                                                                   {"abc", false},
                                                                   {"abcd", true},
                                                                   {std::string(20, 'x'), true},
                                                                   {std::string(21, 'x'), false},
                                                                   {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", true}}) {
    EXPECT_EQ(PlayerInfoView::isAcceptableName(text), ok) << text;
  }
  int popups = 0;
  // Replaces the real popup by a counter, so a tap can be tested without any window for the name.
  PlayerInfoView::openNamePopup = [&](std::function<void(const std::string&)>) { ++popups; };
  nlohmann::json renamed = {{"_id", "p1"}, {"playername", "Rita"}, {"namechanged", true}};
  ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(renamed));
  hud->resources()->playerInfo()->onTapped();
  EXPECT_EQ(popups, 0) << "a player who renamed once gets no popup";
  // This model carries no namechanged entry, so the player counts as not yet renamed and the tap
  // opens the popup.
  setPlayer(0, 0, 0);
  hud->resources()->playerInfo()->onTapped();
  EXPECT_EQ(popups, 1);
  // The hook is static and refers to the local counter, so it has to be cleared before the test
  // returns.
  PlayerInfoView::openNamePopup = nullptr;
}

TEST_F(PlayerHUDTest, BlinkMarkerOnAndOffOnce) {
  auto& box = hud->resources()->playerInfo();
  // The count before blinking is the measure for the end: calling enable twice must not leave a
  // second marker behind, and the extra disable must not remove one of the box's own children.
  const int children = box->numChildren();
  box->enableBlinkAnimation();
  box->enableBlinkAnimation();
  EXPECT_TRUE(box->blinking());
  EXPECT_GT(box->numChildren(), children);
  box->disableBlinkAnimation();
  box->disableBlinkAnimation();
  EXPECT_FALSE(box->blinking());
  EXPECT_EQ(box->numChildren(), children);
}
