/*
 * Touches buttons on a test stage and checks what comes back: the pressed look, the sound, the
 * announced id, the callback, and the badge, arrow or tint left behind. The tap tests get their
 * button from makeButton() and touch its centre; its callback writes into log, while sounds and
 * events gather what the press sets off. These lists grow through a whole test, so their sizes and
 * order are the proof. The later tests cover price texts, player entries, a toggle row that swaps
 * its button while being tapped, and how icon, label and face share touches and room.
 */
#include <gtest/gtest.h>

#include "model/BasePlayerModel.h"
#include "support/UiTestBase.h"
#include "ui/ButtonFactory.h"
#include "ui/KButton.h"
#include "ui/KLabeledToggleButton.h"
#include "ui/PlayerListEntryButton.h"
#include "ui/TapHelper.h"

using platform::TouchPhase;

class ButtonTapTest : public UiTest {
 protected:
  // A default button (120 x 60) at (100, 100) on the stage, centre (160, 130).
  KButtonPtr makeButton(const std::string& text = "Go") {
    auto b = std::make_shared<KButton>(text, 1, [this](KButton&) { log.push_back("callback"); });
    b->setPosition(100, 100);
    stage->addChild(b);
    return b;
  }
  std::vector<std::string> log;
};

TEST_F(ButtonTapTest, PressLookSoundAndCompletedTap) {
  auto b = makeButton();
  EXPECT_FLOAT_EQ(b->width(), 120);
  touch(TouchPhase::Began, 160, 130);
  EXPECT_FLOAT_EQ(b->face()->scaleX(), 0.9f);
  EXPECT_EQ(sounds, std::vector<std::string>{"BUTTON_TAP"});
  touch(TouchPhase::Ended, 160, 130);
  EXPECT_FLOAT_EQ(b->face()->scaleX(), 1);
  // One entry means that press and release together made a single call, not one each.
  EXPECT_EQ(log, std::vector<std::string>{"callback"});
}

TEST_F(ButtonTapTest, MovingMoreThanTwentyUnitsCancels) {
  struct Case {
    float dx;
    bool completes;
  };
  // The limit itself still counts as a tap: 20 units complete, 21 cancel.
  for (Case c : {Case{21, false}, Case{20, true}}) {
    log.clear();
    auto b = makeButton();
    touch(TouchPhase::Began, 160, 130);
    touch(TouchPhase::Moved, 160 + c.dx, 130);
    if (!c.completes) {
      EXPECT_FLOAT_EQ(b->face()->scaleX(), 1);  // the look returns on the cancel
    }
    // Coming back to the start before the release must not revive a cancelled touch, so with 21
    // the log stays empty.
    touch(TouchPhase::Moved, 160, 130);
    touch(TouchPhase::Ended, 160, 130);
    EXPECT_EQ(log.size(), c.completes ? 1u : 0u) << c.dx;
    // Both cases put their button at the same place, so this one has to go before the next is
    // made.
    b->dispose();
  }
}

TEST_F(ButtonTapTest, IdIsAnnouncedBeforeTheCallback) {
  auto b = makeButton();
  b->setId("shop");
  // The callback notes how many events were out when it ran; "1 events" proves that the id went
  // first, where the other order would give 0.
  b->setCb([this](KButton&) { log.push_back("callback after " + std::to_string(events.size()) + " events"); });
  tap(160, 130);
  EXPECT_EQ(events, std::vector<std::string>{"shop"});
  EXPECT_EQ(log, std::vector<std::string>{"callback after 1 events"});
}

TEST_F(ButtonTapTest, DisabledButtonIgnoresTaps) {
  auto b = makeButton();
  b->setId("x");
  b->disable();
  EXPECT_FALSE(b->isEnabled());
  EXPECT_FLOAT_EQ(b->face()->alpha(), 0.5f);
  tap(160, 130);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.empty());
  // A single entry after enabling shows that the tap made while disabled was dropped, not kept for
  // later.
  b->enable();
  tap(160, 130);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ButtonTapTest, RegistryClearedOnlyByItsOwner) {
  auto a = makeButton();
  auto b = makeButton();
  a->setId("play");
  // The later button takes over an id already in use.
  b->setId("play");
  EXPECT_EQ(KButton::getButtonById("play"), b.get());
  // The id now belongs to b, so disposing a must leave the entry alone; clearing by id without
  // asking who holds it would make b impossible to find.
  a->dispose();
  EXPECT_EQ(KButton::getButtonById("play"), b.get());
  b->dispose();
  EXPECT_EQ(KButton::getButtonById("play"), nullptr);
  EXPECT_FALSE(b->isEnabled());
}

TEST_F(ButtonTapTest, CompletedTapRemovesDecorations) {
  auto b = makeButton();
  b->showInfoBadge();
  b->showInfoBadge();
  int badges = 0;
  // Whatever is neither face nor label counts as a badge here, so asking twice for one must add
  // one child, not two.
  for (auto& c : b->children())
    if (c != b->face() && c != b->label()) ++badges;
  EXPECT_EQ(badges, 1);
  b->enableBlinkAnimation();
  b->showArrow(3);
  EXPECT_TRUE(b->hasBlink() && b->hasArrow() && b->hasInfoBadge());
  tap(160, 130);
  EXPECT_FALSE(b->hasBlink() || b->hasArrow() || b->hasInfoBadge());
  // A tutorial start hides the arrows too.
  b->showArrow();
  UIBus::send("ks_tut_started");
  EXPECT_FALSE(b->hasArrow());
}

TEST_F(ButtonTapTest, RadioGroupTintsTheSelectedFace) {
  auto a = makeButton();
  auto b = makeButton();
  a->setRadioGroup("g");
  b->setRadioGroup("g");
  // The face is read as a Quad without a check, which holds only as long as buttons draw their
  // face with one.
  auto tint = [](const KButtonPtr& k) { return static_cast<platform::Quad*>(k->face().get())->color(); };
  b->setSelected();
  EXPECT_EQ(tint(a), 0xFFFFFFu);
  EXPECT_EQ(tint(b), 0x00FF00u);
  // Selecting a has to turn b white again too: the group, not the single button, keeps one face
  // green.
  a->setSelected();
  EXPECT_EQ(tint(a), 0x00FF00u);
  EXPECT_EQ(tint(b), 0xFFFFFFu);
}

TEST_F(ButtonTapTest, IconWithoutLabelIsCentred) {
  auto icon = TextureProvider::Instance()->getImage("ingame", "checkmark");
  KButton b("", 1, nullptr, icon);
  EXPECT_EQ(b.label(), nullptr);
  EXPECT_FLOAT_EQ(icon->height(), 54);  // 0.9 of the face
  // 60 is half of the default width of 120, so the icon's middle is the face's middle.
  EXPECT_FLOAT_EQ(icon->x() + icon->width() / 2, 60);
  EXPECT_FALSE(icon->touchable());
  EXPECT_EQ(b.text(), "");
}

TEST_F(ButtonTapTest, OutsideTouchHook) {
  auto target = std::make_shared<platform::Quad>(100, 100);
  stage->addChild(target);
  int outside = 0, ended = 0;
  // The helper gets a bare pointer and a lambda that refers to the counters; declared after them,
  // it is destroyed first.
  TapHelper helper(target.get(), nullptr, [&] { ++ended; });
  helper.setOnAnythingButMe([&] { ++outside; });
  tap(50, 50);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(outside, 0);
  tap(500, 500);
  EXPECT_EQ(outside, 1);
  helper.setOnAnythingButMe(nullptr);
  tap(500, 500);
  EXPECT_EQ(outside, 1);
}

TEST_F(ButtonTapTest, PurchaseButtonShowsEveryCurrency) {
  // The zero amount is left out, the 250 leads as a bare number, and the icon is the one of that
  // leading currency. The 5 follows with its name because the icon does not stand for it.
  auto priced = ButtonFactory::getPurchaseButton(Resources(0, 250, 5), "buy #cost#", nullptr);
  EXPECT_EQ(ButtonFactory::getResourceIcon(Resources(0, 250, 5))->texture(),
            TextureProvider::Instance()->getTexture("ingame", "currencyB"));
  // The second currency named in the player's language, not by a fixed tag.
  EXPECT_EQ(priced->text(), "buy 250 + " + UILoca::text("price.premium", {{"value", "5"}}));
  EXPECT_EQ(ButtonFactory::getButtonCost(Resources(0, 0, 0)), "0");
  // A price of nothing still gets an icon and the text "0", not an empty face.
  EXPECT_EQ(ButtonFactory::getResourceIcon(Resources(0, 0, 0))->texture(),
            TextureProvider::Instance()->getTexture("ingame", "premiumcoin"));
  EXPECT_EQ(ButtonFactory::getButtonCost(Resources(300, 0, 0)), "300");
  EXPECT_EQ(ButtonFactory::getButtonCost(Resources(25000, 40, 0)),
            "25K + " + UILoca::text("price.currencyB", {{"value", "40"}}));
}

TEST_F(ButtonTapTest, PlayerEntryCarriesThePlayerId) {
  BasePlayerModel player(nlohmann::json{{"_id", "p7"}, {"playername", "Ann"}});
  PlayerListEntryButton b(300, 50, player, 1, nullptr);
  EXPECT_EQ(b.text(), "Ann");
  // any_cast throws if the data holds another type, so the id has to be stored as a std::string,
  // not as a char pointer.
  EXPECT_EQ(std::any_cast<std::string>(b.data()), "p7");
  EXPECT_FLOAT_EQ(b.width(), 300);
}

TEST_F(ButtonTapTest, ToggleRowRebuildsItsButtonInsideTheTap) {
  std::vector<bool> reported;
  auto row = std::make_shared<KLabeledToggleButton>(
      400, 60, "Music", [&](KLabeledToggleButton& r) { reported.push_back(r.isOn()); }, true);
  stage->addChild(row);
  // Kept to compare with the button that replaces it during the tap, and to ask afterwards whether
  // it was disposed.
  auto first = row->button();
  EXPECT_NE(first->icon(), nullptr);  // check mark while on
  // Worked out once and used for both taps, so the second one also shows that the new button
  // stands where the old one stood.
  const platform::Point c = first->localToGlobal({30, 30});
  tap(c.x, c.y);
  EXPECT_EQ(reported, std::vector<bool>{false});
  EXPECT_NE(row->button(), first);
  EXPECT_TRUE(first->isDisposed());
  EXPECT_EQ(row->button()->icon(), nullptr);
  tap(c.x, c.y);
  // The extra parentheses keep the macro from splitting the list at its comma.
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  EXPECT_NE(row->button()->icon(), nullptr);
  EXPECT_FLOAT_EQ(row->label()->x(), 13);
}

TEST_F(ButtonTapTest, TouchesOverIconAndLabelLandOnTheFace) {
  auto icon = TextureProvider::Instance()->getImage("ingame", "coin_soft");
  auto b = std::make_shared<KButton>(
      "Buy", 1, [this](KButton&) { log.push_back("tap"); }, icon);
  b->setPosition(100, 100);
  stage->addChild(b);
  const platform::Point overIcon = icon->localToGlobal({5, 5});
  // Five units inside the label's right edge, away from the icon at its other side.
  const platform::Point overLabel = b->label()->localToGlobal({b->label()->width() - 5, 30});
  EXPECT_EQ(stage->hitTest(overIcon), b->face().get());
  EXPECT_EQ(stage->hitTest(overLabel), b->face().get());
  tap(overIcon.x, overIcon.y);
  tap(overLabel.x, overLabel.y);
  EXPECT_EQ(log.size(), 2u);
  // A panel stacked over the button takes the touch instead.
  auto cover = std::make_shared<platform::Quad>(400, 400);
  // Added last and 400 units wide and high, it lies over the button, and the log must stay at two.
  stage->addChild(cover);
  tap(overIcon.x, overIcon.y);
  EXPECT_EQ(log.size(), 2u);
  // With an icon the label starts clear of it and ends half a padding left
  // of the face's right edge (its box is whole units).
  EXPECT_GE(b->label()->x(), icon->x() + icon->width());
  EXPECT_NEAR(b->label()->x() + b->label()->width(), 120 - KButton::LABEL_MARGIN_WITH_ICON, 1);
}

TEST_F(ButtonTapTest, LongPricesStayInTheLabelWholeWordsAndAsLargeAsTheyFit) {
  auto b = ButtonFactory::getPurchaseButton(Resources(1200, 300, 5), "#cost#", nullptr);
  const auto& f = *b->label();
  EXPECT_LT(f.fittedSize(), 24);  // set smaller to fit its box
  const platform::Rectangle ink = f.inkBounds();
  EXPECT_GE(ink.x, -0.5f);
  EXPECT_LE(ink.x + ink.width, f.boxWidth() + 0.5f) << "the price leaves its label";
  EXPECT_LE(ink.y + ink.height, f.boxHeight() + 0.5f);
  // Only blanks break its lines.
  const std::vector<int> cps = platform::decodeUtf8(f.text());
  // Lines hold positions in code points, not bytes, hence the decoded text. What lies between the
  // end of one line and the begin of the next was dropped at the break, and a letter there would
  // mean a word was cut.
  for (std::size_t i = 0; i + 1 < f.lines().size(); ++i)
    for (int k = f.lines()[i].end; k < f.lines()[i + 1].begin; ++k) EXPECT_EQ(cps[static_cast<std::size_t>(k)], ' ');
  auto shortPrice = ButtonFactory::getPurchaseButton(Resources(5, 0, 0), "#cost#", nullptr);
  // A price that fits keeps the full size of 24; only a long one is set smaller.
  EXPECT_FLOAT_EQ(shortPrice->label()->fittedSize(), 24);
}
