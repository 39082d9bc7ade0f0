// The scripted text check on small screens built for it: each screen holds
// one thing a player cannot read (or, for the last ones, something that only
// looks like it), and the check names exactly that.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TextLayoutCheck.h"
#include "support/UiScreenshotTest.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/InfoBadgeView.h"
#include "ui/KButton.h"
#include "ui/ShadowTextField.h"
#include "ui/TextfieldFactory.h"

namespace {
// A null callback is enough, since these buttons are looked at and not tapped; the icon is
// optional because only some rules need one.
KButtonPtr button(const std::string& text, bool icon = false) {
  return std::make_shared<KButton>(text, 1, nullptr,
                                   icon ? TextureProvider::Instance()->getImage("ingame", "coin_soft") : nullptr);
}

// Returns the object with its own type, so a row can go on to move its parts or nest another put
// inside it. Later calls on the same parent draw on top of earlier ones, which several screens
// depend on.
template <typename T>
std::shared_ptr<T> put(platform::DisplayObjectContainer& on, std::shared_ptr<T> o, float x, float y) {
  o->setPosition(x, y);
  on.addChild(o);
  return o;
}

// The box defaults to 200 x 40; overlaps in the screens below can be worked out from that and the
// position.
KTextFieldPtr text(const std::string& words, double w = 200, double h = 40) {
  auto t = TextfieldFactory::getWhiteTexfield(w, h, 24);
  t->setText(words);
  return t;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}
}  // namespace

// The game's own art and fonts, where the build made them: the buttons and
// labels as players see them.
class TextLayoutCheckTest : public UiScreenshotTest {
 protected:
  TextLayoutCheck::Result check() {
    return TextLayoutCheck::run(*stage, [](const std::string&) { return false; });
  }
};

TEST_F(TextLayoutCheckTest, EachRuleFiresOnTheScreenMadeToBreakIt) {
  struct Case {
    const char* screen;
    std::function<void(platform::Stage&)> build;
    std::vector<std::string> problems;  // how the problems it reports start: the first one at least
  };
  const std::vector<Case> cases = {
      {"a 50-letter label on a button",
       [](platform::Stage& st) {
         // The label has spaces, so it can break into lines; the single 50-letter word in the next
         // screen cannot, and is expected to be shrunk instead.
         const std::string label = "Collect every single coin on this long race track!";
         // A failed assertion leaves only this lambda, not the test, so the loop would go on with
         // an empty screen and report the missing problem too.
         ASSERT_EQ(label.size(), 50u);
         put(st, button(label), 100, 100);
       },
       {"button label on 3 lines"}},
      {"a 50-letter word on a button",
       [](platform::Stage& st) { put(st, button(std::string(50, 'W')), 100, 100); },
       {"text set far below its size", "text too small to read"}},
      {"a label scaled down to a speck",
       [](platform::Stage& st) { put(st, button("Go"), 100, 100)->setScale(0.2f); },
       {"text too small to read"}},
      {"a label over its icon",
       [](platform::Stage& st) {
         auto b = put(st, button("Buy", true), 100, 100);
         // Gives the icon the label's left edge, so the two share space inside the button.
         b->icon()->setX(b->label()->x());
       },
       {"text over its button's icon"}},
      {"a badge moved onto its label",
       [](platform::Stage& st) {
         auto b = put(st, button("Go"), 100, 100);
         b->showInfoBadge();
         // Moves the badge from its normal place to 50 right of the label's left edge, over the
         // words.
         b->badge()->setPosition(b->label()->x() + 50, 20);
       },
       {"text over its button's badge"}},
      {"a pulsing badge view over a label",
       [](platform::Stage& st) {
         auto b = put(st, button("Go"), 100, 100);
         // This badge is added as an ordinary child and not through showInfoBadge, so the rule has
         // to recognise it without the button's own badge accessor.
         auto badge = std::make_shared<InfoBadgeView>();
         badge->setVisible(true);
         b->addChild(badge);
         badge->setPosition(60, 30);
       },
       {"text over its button's badge"}},
      {"a second text in a button, on its label",
       [](platform::Stage& st) { put(*put(st, button("Go"), 100, 100), text("Now", 120, 60), 0, 0); },
       {"text over another text of its button"}},
      {"two texts of the screen on each other",
       [](platform::Stage& st) {
         put(st, text("Tap to continue"), 300, 300);
         // The boxes share x 320 to 500 and y 305 to 340.
         put(st, text("Loading"), 320, 305);
       },
       {"texts over each other"}},
      {"a button half over a title, its label on it",
       [](platform::Stage& st) {
         put(st, BackgroundHelper::create9ScaleBackgroundPanel(400, 100), 280, 280);
         put(st, text("Win three races"), 300, 300);
         // The button starts at x 440, inside the title's box of 300 to 500, so part of the title
         // still shows beside it. A text hidden whole would not count, as the passing test below
         // shows.
         put(st, button("Claim"), 440, 290);
       },
       {"texts over each other"}},
      {"a text over a dimmed screen's text",
       [](platform::Stage& st) {
         put(st, text("Race"), 300, 300);
         // The panel is added between the two texts and covers the full 960 x 640, so only its
         // transparency keeps "Race" readable behind the question.
         auto dimmer = put(st, BackgroundHelper::create9ScaleBackgroundPanel(960, 640), 0, 0);
         dimmer->setAlpha(0.5f);  // the screen behind still shows
         put(st, text("Quit the game?"), 290, 300);
       },
       {"texts over each other"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Each screen must start empty, or texts of the previous one would add problems that do not
    // belong to this case.
    stage->removeChildren(0, -1, true);
    c.build(*stage);
    const auto result = check();
    // Gives the index of the first listed text that the problem starts with, or -1 for none; rfind
    // with position 0 is a starts-with test.
    auto kind = [&](const std::string& p) {
      for (std::size_t i = 0; i < c.problems.size(); ++i)
        if (p.rfind(c.problems[i], 0) == 0) return static_cast<int>(i);
      return -1;
    };
    // Index 0 has to turn up at least once, while later entries are merely allowed. For the
    // 50-letter word, "text set far below its size" is required and "text too small to read" may
    // come with it; anything else fails as -1.
    bool first = false;
    for (const std::string& p : result.problems) {
      EXPECT_GE(kind(p), 0) << "not this screen's problem: " << p;
      first = first || kind(p) == 0;
    }
    EXPECT_TRUE(first) << "the check missed it: " << joined(result.problems);
  }
  stage->removeChildren(0, -1, true);
}

TEST_F(TextLayoutCheckTest, WhatReadsWellPasses) {
  // A button with icon, label and badge; a shadowed text; a popup's text on
  // its panel over the screen behind; two texts side by side.
  auto b = put(*stage, button("Buy 4", true), 100, 100);
  b->showInfoBadge();
  // put hands back the field, so the text can be set after it is already on the stage.
  put(*stage, std::make_shared<ShadowTextField>(200, 40, 24), 300, 100)->setText("Shadow");
  put(*stage, text("Race"), 300, 300);
  // The panel is opaque and spans 250 to 650 by 250 to 450, so it hides "Race" completely; placed
  // after the question instead, it would hide that too.
  put(*stage, BackgroundHelper::create9ScaleBackgroundPanel(400, 200), 250, 250);
  put(*stage, text("Quit the game?"), 290, 300);
  put(*stage, text("Behind", 100), 650, 500);
  put(*stage, button("Claim"), 610, 480);  // its face hides the text under it whole
  put(*stage, text("Left", 100), 300, 400);
  // "Left" ends at 300 + 100 = 400, just where "Right" begins: touching boxes do not count as an
  // overlap.
  put(*stage, text("Right", 100), 400, 400);
  const auto result = check();
  // The count proves that the check really looked at the texts; an empty problem list alone would
  // also come from a check that found nothing to examine.
  EXPECT_EQ(result.texts, 9);
  EXPECT_TRUE(result.problems.empty()) << joined(result.problems);
  stage->removeChildren(0, -1, true);
}
