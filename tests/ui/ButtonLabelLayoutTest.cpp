// Where a button's label stands beside its icon and its badge: never under
// either of them, whatever its text and whenever the badge comes and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTestBase.h"
#include "textures/TextureProvider.h"
#include "ui/ButtonFactory.h"
#include "ui/KButton.h"

namespace {
platform::Rectangle inkIn(const KButton& b) {
  const auto& label = *b.label();
  const platform::Rectangle ink = label.inkBounds();
  return {label.x() + ink.x, label.y() + ink.y, ink.width, ink.height};
}

// Side by side or one above the other; glyphs may pass their box by half a
// unit where a text is fitted to it.
bool apart(const platform::Rectangle& a, const platform::Rectangle& b) {
  constexpr float slack = 0.5f;
  return a.x + a.width <= b.x + slack || b.x + b.width <= a.x + slack || a.y + a.height <= b.y + slack ||
         b.y + b.height <= a.y + slack;
}
}  // namespace

class ButtonLabelLayoutTest : public UiTest {};

TEST_F(ButtonLabelLayoutTest, TheLabelStaysClearOfItsIconAndItsBadge) {
  struct Case {
    const char* label;
    bool icon;
  };
  // Short and long labels, one line and two, with and without a coin; the
  // long ones reach into the top right corner where the badge goes.
  const std::vector<Case> cases = {{"Go", false},         {"Upgrade", false},       {"Buy cars", false},
                                   {"Upgrade 400", true}, {"Verbessern 400", true}, {"Add friend", true},
                                   {"Collect", false},    {"Edit track", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto icon = c.icon ? TextureProvider::Instance()->getImage("ingame", "coin_soft") : nullptr;
    auto b = std::make_shared<KButton>(c.label, 1, nullptr, icon);
    stage->addChild(b);
    const platform::Rectangle face{0, 0, b->width(), b->height()};
    const platform::Rectangle before = inkIn(*b);
    if (icon) {
      EXPECT_TRUE(apart(before, icon->getBounds(b.get()))) << "under the icon";
    }
    b->showInfoBadge();
    ASSERT_TRUE(b->badge());
    const platform::Rectangle badge = b->badge()->getBounds(b.get());
    const platform::Rectangle with = inkIn(*b);
    EXPECT_TRUE(apart(with, badge)) << "under the badge";
    if (icon) {
      EXPECT_TRUE(apart(with, icon->getBounds(b.get()))) << "under the icon";
    }
    EXPECT_GE(with.x, face.x - 0.5f);
    EXPECT_LE(with.x + with.width, face.width + 0.5f);
    // A new text with the badge up, then the badge gone: the label takes its
    // whole room again.
    b->setText(std::string(c.label) + " 2");
    EXPECT_TRUE(apart(inkIn(*b), badge)) << "a new text under the badge";
    b->setText(c.label);
    b->hideInfoBadge();
    const platform::Rectangle after = inkIn(*b);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.width, before.width);
    b->removeFromParent(true);
  }
}

TEST_F(ButtonLabelLayoutTest, ALabelThatNeverReachesTheBadgeKeepsItsPlace) {
  auto b = std::make_shared<KButton>("Go", 1, nullptr);
  const float x = b->label()->x(), w = b->label()->width();
  b->showInfoBadge();
  EXPECT_FLOAT_EQ(b->label()->x(), x);
  EXPECT_FLOAT_EQ(b->label()->width(), w);
}
