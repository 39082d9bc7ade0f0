/*
 * Plays through popups as a user would, with typed text, keys and taps on buttons or rows, and
 * checks what their callbacks report and when they close. Frames are advanced by hand: first for
 * the pop-in, then after typing so that the line under the input catches up. The input popup's
 * callback runs once more with an empty text when it closes, so a confirmed text leaves two
 * entries in got.
 */
#include <string>
#include <vector>

#include "model/BasePlayerModel.h"
#include "platform/display/TextInput.h"
#include "support/ShopFixture.h"
#include "ui/UIHooks.h"
#include "ui/popup/InputPopup.h"
#include "ui/popup/PlayerListPopup.h"
#include "ui/list/HorizontalDirectionList.h"

using platform::KeyCode::ENTER;
using shoptest::ShopTest;

namespace {
class InputPopupTest : public ShopTest {
 protected:
  // Shows the popup and runs 450 ms in steps of 10, so that keys and taps meet a popup that has
  // finished popping in.
  std::shared_ptr<InputPopup> open(int minChars, int maxChars, bool multiline, const std::string& init = "") {
    auto p = std::make_shared<InputPopup>(
        "Name", [this](const std::string& t) { got.push_back(t); }, init, minChars, maxChars, multiline);
    layers->showPopup(p);
    advanceMs(450, 10);  // popped in
    return p;
  }
  // Builds the expected line from the same localised text as the popup, so the checks hold
  // whatever the wording. value is the maximum, left what remains of it.
  std::string counter(int value, int left) {
    return UILoca::text("input.maxchars", {{"value", std::to_string(value)}, {"left", std::to_string(left)}});
  }
  std::vector<std::string> got;
};
}  // namespace

TEST_F(InputPopupTest, ATooShortTextIsRefusedThenEnterReportsItAndCloses) {
  auto p = open(4, 20, false);
  EXPECT_TRUE(p->input()->hasFocus()) << "the input takes the keyboard when shown";
  type("Rit");
  pressKey(ENTER);
  advanceMs(20, 10);
  EXPECT_TRUE(got.empty()) << "three characters are below the minimum: nothing reported";
  EXPECT_TRUE(layers->isShowingPopup());
  // The line asks for the minimum instead of counting down while the text is too short.
  EXPECT_EQ(p->subline()->text(), UILoca::text("input.minchars", {{"value", "4"}}));
  tapCentre(*p->buttons().front());
  EXPECT_TRUE(got.empty()) << "OK with a too short text neither reports nor closes";
  EXPECT_TRUE(layers->isShowingPopup());

  EXPECT_TRUE(p->input()->hasFocus()) << "a refused OK gives the input the keyboard back";
  // Completes "Rita": four characters meet the minimum of 4 and leave 20 - 4 = 16.
  type("a");
  advanceMs(20, 10);
  EXPECT_EQ(p->subline()->text(), counter(20, 16));
  pressKey(ENTER);
  EXPECT_EQ(got, (std::vector<std::string>{"Rita", ""})) << "Enter reports the text, then the close reports nothing";
  EXPECT_FALSE(layers->isShowingPopup()) << "Enter closes the popup as OK does";
  pressKey(ENTER);
  advanceMs(20, 10);
  EXPECT_EQ(got.size(), 2u) << "one popup sends one text";
}

TEST_F(InputPopupTest, OkReportsTheTextAndBackKeyReportsOnlyEmpty) {
  auto p = open(0, 140, true);
  type("Hi all");
  tapCentre(*p->buttons().front());
  EXPECT_EQ(got, (std::vector<std::string>{"Hi all", ""}));
  EXPECT_FALSE(layers->isShowingPopup());

  got.clear();
  auto q = open(4, 20, false);
  // Long enough for the minimum of 4, so only closing by the back key keeps it from being
  // reported.
  type("Somebody");
  pressBackKey();
  EXPECT_EQ(got, (std::vector<std::string>{""}));
  EXPECT_FALSE(layers->isShowingPopup());
}

TEST_F(InputPopupTest, AMinimumThatIsOnlyAHintAsksForItAndReportsAShorterText) {
  auto p = open(4, 20, false);
  // Turns the minimum from a rule into advice: "Rus" has 3 of 4 characters and Enter sends it all
  // the same.
  p->setMinimumIsHint(true);
  type("Rus");
  advanceMs(20, 10);
  EXPECT_EQ(p->subline()->text(), UILoca::text("input.minchars", {{"value", "4"}})) << "the counter still asks";
  pressKey(ENTER);
  EXPECT_EQ(got, (std::vector<std::string>{"Rus", ""}));
  EXPECT_FALSE(layers->isShowingPopup());
}

TEST_F(InputPopupTest, LimitsAndLines) {
  // A longer start text is cut on the first frame; 0 left at the limit.
  auto p = open(0, 20, false, std::string(25, 'x'));
  // 25 characters are cut to the maximum of 20.
  EXPECT_EQ(p->text(), std::string(20, 'x'));
  EXPECT_EQ(p->subline()->text(), counter(20, 0));
  EXPECT_FALSE(p->input()->multiline());
  p->close();
  advanceMs(20, 10);

  // Text units are 16-bit: a character beyond the basic plane counts twice.
  EXPECT_EQ(InputPopup::utf16Length("a\xC3\xA4\xF0\x9F\x98\x80"), 4u);
  // "ab" takes 2 units and the last character 2 more. A cut at 3 would split that pair, so the
  // whole character is dropped.
  EXPECT_EQ(InputPopup::cutToUtf16("ab\xF0\x9F\x98\x80", 3), "ab");

  // The chat's input takes several lines: Shift+Return breaks the line,
  // Return alone sends and closes.
  got.clear();
  auto chat = open(0, 140, true);
  EXPECT_TRUE(chat->input()->multiline());
  type("one");
  // The second argument holds Shift down.
  pressKey(ENTER, true);
  type("two");
  pressKey(ENTER);
  EXPECT_EQ(got, (std::vector<std::string>{"one\ntwo", ""}));
}

TEST_F(ShopTest, PlayerListRowReportsItsPlayerAndCloseReportsNone) {
  std::vector<std::string> chosen;
  std::vector<BasePlayerModel> players;
  for (const char* id : {"p1", "p2"}) {
    // The row later hands back this id, not the name, so the two are made different.
    nlohmann::json j = {{"_id", id}, {"playername", std::string("name-") + id}};
    players.emplace_back(j);
  }
  // The row's data must hold exactly a std::string; any_cast throws on any other type.
  auto list = std::make_shared<PlayerListPopup>(
      "Pick", players, [&](KButton& row) { chosen.push_back(std::any_cast<std::string>(row.data())); }, 0.66 * 960,
      0.66 * 540);
  layers->showPopup(list);
  advanceMs(450, 10);
  ASSERT_EQ(list->list()->elements().size(), 2u);
  // Taps the second row, since a popup that always reported its first player would pass with the
  // first.
  tapCentre(*list->list()->elements()[1]);
  EXPECT_EQ(chosen, (std::vector<std::string>{"p2"}));
  EXPECT_FALSE(layers->isShowingPopup());

  // Without players there are no rows, and the only button just closes: chosen keeps its one entry
  // from the popup before.
  auto empty = std::make_shared<PlayerListPopup>(
      "Pick", std::vector<BasePlayerModel>{}, [&](KButton&) { chosen.push_back("?"); }, 600, 350);
  layers->showPopup(empty);
  advanceMs(450, 10);
  EXPECT_TRUE(empty->list()->elements().empty());
  ASSERT_EQ(empty->buttons().size(), 1u);
  tapCentre(*empty->buttons().front());
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_FALSE(layers->isShowingPopup());
}
