// The race popups: each ends through its buttons or the back key, never a
// dead end; only the pause popup may be closed to race on.
#include "RaceHudFixture.h"
#include <functional>

#include "platform/display/TextField.h"
#include "ui/KButton.h"
#include "ui/UIHooks.h"
#include "ui/popup/race/GameRacePopups.h"

using racehudtest::RaceHudTest;

namespace {
// Counts how often a popup calls each answer. The callbacks point back to this object, so it has
// to stay in place while a popup can still call them.
struct Calls {
  int giveUp = 0, rescue = 0, shopping = 0, closed = 0;
  IRacePopups::Callback g() {
    return [this] { ++giveUp; };
  }
  IRacePopups::Callback r() {
    return [this] { ++rescue; };
  }
  IRacePopups::Callback s() {
    return [this] { ++shopping; };
  }
  IRacePopups::Callback c() {
    return [this] { ++closed; };
  }
};
}  // namespace

class RacePopupsTest : public RaceHudTest {
 protected:
  // A failed assertion leaves just this helper; the calling test goes on.
  void tapId(const std::string& id) {
    KButton* b = KButton::getButtonById(id);
    ASSERT_NE(b, nullptr) << id;
    const auto r = b->getBounds(stage.get());
    tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Time for a popup to open or close before the next input.
  void settle() { advanceMs(500, 10); }
  GameRacePopups popups;
  Calls calls;
};

TEST_F(RacePopupsTest, TheBackKeyGivesUpOnTheRescueShopAndTimeOutPopups) {
  popups.showRescue("rescue", 1, calls.g(), calls.r(), calls.c());
  settle();
  pressBackKey();
  settle();
  popups.showPurchaseRescue(calls.g(), calls.s(), calls.c());
  settle();
  pressBackKey();
  settle();
  popups.showTimeout(calls.g(), calls.c());
  settle();
  pressBackKey();
  settle();
  // One give-up for each of the three popups, none counted twice.
  EXPECT_EQ(calls.giveUp, 3);
  EXPECT_EQ(calls.closed, 0) << "an answered popup reports no close";
  EXPECT_FALSE(layers->isShowingPopup());
}

TEST_F(RacePopupsTest, PauseGivesUpOnceOrClosesToRaceOn) {
  popups.showPause(calls.g(), calls.c());
  settle();
  ASSERT_NE(KButton::getButtonById("pause.close"), nullptr);
  // Here the back key means racing on, so it counts as a close and not as a give-up.
  pressBackKey();
  settle();
  EXPECT_EQ(calls.closed, 1);
  EXPECT_EQ(calls.giveUp, 0);

  popups.showPause(calls.g(), calls.c());
  settle();
  tapId("pause.giveup");
  settle();
  EXPECT_EQ(calls.giveUp, 1);
  // The 1 is left from the first popup; the counters run on through the test.
  EXPECT_EQ(calls.closed, 1) << "the give-up is not a close to race on";
  EXPECT_FALSE(layers->isShowingPopup());
}

TEST_F(RacePopupsTest, RescueShowsTheStackAndRescuesThroughItsButton) {
  popups.showRescue("rescue", 1, calls.g(), calls.r(), calls.c());
  settle();
  tapId("rescue.rescue");
  settle();
  EXPECT_EQ(calls.rescue, 1);
  EXPECT_EQ(calls.giveUp + calls.closed, 0);
  // Shopping opens the shop's items tab; its close brings the choice back.
  popups.showPurchaseRescue(calls.g(), calls.s(), calls.c());
  settle();
  tapId("purchaserescue.shop");
  settle();
  // The callback waits for the shop to close: opening it must not report anything yet.
  ASSERT_NE(layers->getCurrentOverlay(), nullptr);
  EXPECT_EQ(calls.shopping, 0);
  layers->closeCurrentOverlay();
  advanceMs(1000, 10);
  EXPECT_EQ(calls.shopping, 1);
  EXPECT_EQ(calls.giveUp + calls.closed, 0);
  // An unknown rescue item cannot strand the race either.
  popups.showRescue("nosuchitem", 1, calls.g(), calls.r(), calls.c());
  // The call comes back at once, so no time is advanced before the check.
  EXPECT_EQ(calls.closed, 1);
}

// The time-out's question stands above its only button, not on it.
TEST_F(RacePopupsTest, TimeOutQuestionStandsAboveItsButton) {
  popups.showTimeout(calls.g(), calls.c());
  settle();
  const std::string question = UILoca::text("description.retry");
  const platform::TextField* found = nullptr;
  // A std::function, because the search calls itself. It goes through the whole tree and keeps the
  // last match.
  std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
    if (auto* t = dynamic_cast<const platform::TextField*>(&o); t && t->text() == question) found = t;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
      for (const auto& child : c->children()) walk(*child);
  };
  walk(*layers->currentPopup());
  ASSERT_NE(found, nullptr) << "no question in the popup";
  // The ink is the drawn text and may be smaller than the field; its lower edge is brought to
  // global coordinates to compare with the button's top, with y growing downwards.
  const platform::Rectangle ink = found->inkBounds();
  const float inkBottom = found->localToGlobal({ink.x, ink.y + ink.height}).y;
  KButton* button = KButton::getButtonById("timeout.giveup");
  ASSERT_NE(button, nullptr);
  EXPECT_LE(inkBottom, button->getBounds(nullptr).y) << "the question lies on the button";
  // Answers the popup so that it is not left open at the end of the test.
  pressBackKey();
  settle();
}
