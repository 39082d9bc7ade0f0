/*
 * Checks how a button id becomes a tap position or a reason why there is none. Each table row
 * starts from the same tappable scene, spoils one thing and compares the message word for word, so
 * the wording is part of what is pinned. A second test registers one id twice and taps the
 * position found, so finding and tapping have to agree.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "support/UiTestBase.h"
#include "ui/KButton.h"
#include "ui/ScriptTapTarget.h"

namespace {
struct Case {
  const char* name;
  std::function<void(platform::Stage&, platform::Sprite& holder, KButton& b)> setup;
  const char* problem;  // "" when the button can be tapped
};
}  // namespace

class ScriptTapTargetTest : public UiTest {};

// A default button (120 x 60) at (100, 100) in a holder on the stage: where
// a scripted tap of its id would land, or why it cannot.
TEST_F(ScriptTapTargetTest, OnlyAButtonAPlayerCouldTapIsFound) {
  // Positions are in stage coordinates: half of 120 x 60 added to (100, 100) gives (160, 130), and
  // moving the holder to x 900 gives 900 + 160 = 1060.
  const Case cases[] = {
      {"shown and free", [](auto&, auto&, auto&) {}, ""},
      {"hidden", [](auto&, auto&, KButton& b) { b.setVisible(false); }, "button \"go\" is hidden"},
      {"inside a hidden holder", [](auto&, platform::Sprite& h, auto&) { h.setVisible(false); },
       "button \"go\" is hidden (inside a hidden platform::Sprite \"holder\")"},
      {"not touchable", [](auto&, auto&, KButton& b) { b.setTouchable(false); }, "button \"go\" is not touchable"},
      {"inside an untouchable holder", [](auto&, platform::Sprite& h, auto&) { h.setTouchable(false); },
       "button \"go\" is not touchable (inside platform::Sprite \"holder\")"},
      {"disabled", [](auto&, auto&, KButton& b) { b.disable(); }, "button \"go\" is disabled"},
      {"off the screen", [](auto&, platform::Sprite& h, auto&) { h.setX(900); },
       "button \"go\" is off the screen at (1060, 130)"},
      {"covered",
       [](platform::Stage& s, auto&, auto&) {
         // The quad stays at the origin and spans 0 to 300 both ways, so it contains (160, 130);
         // added after the holder, it lies above the button.
         auto cover = std::make_shared<platform::Quad>(300, 300, 0x000000);
         cover->setName("cover");
         s.addChild(cover);
       },
       "button \"go\" is covered at (160, 130) by platform::Quad \"cover\""},
      {"under an untouchable picture",
       [](platform::Stage& s, auto&, auto&) {
         // Same size and place as the cover above; only the touch flag differs, so being drawn on
         // top is not enough to block a tap.
         auto glass = std::make_shared<platform::Quad>(300, 300, 0x000000);
         glass->setTouchable(false);
         s.addChild(glass);
       },
       ""},
      {"taken off the stage", [](auto&, platform::Sprite& h, KButton& b) { h.removeChild(&b); },
       "button \"go\" is not on the stage (ids on the stage: none)"},
      {"disposed", [](auto&, auto&, KButton& b) { b.dispose(); },
       "no button has the id \"go\" (ids on the stage: none)"},
  };
  for (const Case& c : cases) {
    stage->removeChildren(0, -1, true);
    auto holder = std::make_shared<platform::Sprite>();
    holder->setName("holder");
    stage->addChild(holder);
    auto b = std::make_shared<KButton>("Go", 1, nullptr);
    b->setId("go");
    b->setPosition(100, 100);
    holder->addChild(b);
    c.setup(*stage, *holder, *b);
    const ScriptTapTarget t = ScriptTapTarget::find(*stage, "go");
    EXPECT_EQ(t.problem, c.problem) << c.name;
    EXPECT_EQ(t.button != nullptr, std::string(c.problem).empty()) << c.name;
    if (t.button) {
      EXPECT_FLOAT_EQ(t.centre.x, 160) << c.name;
      EXPECT_FLOAT_EQ(t.centre.y, 130) << c.name;
    }
    // Emptying the stage for the next row would not reach a button that its row took out of the
    // holder; its id would then still be registered when the "disposed" row expects no such
    // button.
    b->dispose();
  }
}

// Of two buttons with one id, the one that can be tapped is taken, whichever
// registered last; a tap at its centre completes it.
TEST_F(ScriptTapTargetTest, TheTappableOfTwoButtonsWithOneIdIsTaken) {
  int taps = 0;
  auto shown = std::make_shared<KButton>("A", 1, [&](KButton&) { ++taps; });
  shown->setId("shop");
  shown->setPosition(300, 200);
  stage->addChild(shown);
  auto hidden = std::make_shared<KButton>("B", 1, nullptr);
  hidden->setId("shop");
  hidden->setVisible(false);
  stage->addChild(hidden);
  // Guards the premise: the plain lookup gives the later, hidden button, so find has to look past
  // it.
  ASSERT_EQ(KButton::getButtonById("shop"), hidden.get());

  const ScriptTapTarget t = ScriptTapTarget::find(*stage, "shop");
  ASSERT_EQ(t.button, shown.get()) << t.problem;
  // Ids are compared whole, not by prefix, and the list names "shop" once although two buttons
  // carry it.
  EXPECT_EQ(ScriptTapTarget::find(*stage, "shopx").problem,
            "no button has the id \"shopx\" (ids on the stage: \"shop\")");
  tap(t.centre.x, t.centre.y);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(events, std::vector<std::string>{"shop"});
  shown->dispose();
  hidden->dispose();
}
