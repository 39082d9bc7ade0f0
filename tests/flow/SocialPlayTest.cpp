// The chat, the rename and the player search played in the running game
// against the development server, as a player does them: text typed into
// the popups and sent with Enter, rows and names tapped where they are drawn.
#include <algorithm>

#include "chat/ChatController.h"
#include "chat/ChatMessage.h"
#include "context/GameContext.h"
#include "platform/display/KeyboardEvent.h"
#include "support/FlowFixture.h"
#include "ui/KTextField.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/chat/ChatPanel.h"
#include "ui/chat/ChatView.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/hud/PlayerInfoView.h"
#include "ui/hud/PlayerResourcesView.h"
#include "ui/popup/InputPopup.h"
#include "ui/popup/PlayerListPopup.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/PlayerInfoUI.h"
#include "ui/stateui/SidePanelUI.h"

using flowtest::FlowTest;
using flowtest::lit;

namespace {
bool blue(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 60 && p[1] > 70; }
bool dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150; }
}  // namespace

class SocialPlay : public FlowTest {
 protected:
  void toMainMenu() {
    ASSERT_TRUE(waitState("MainState", 60)) << gameState();
    ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30)) << "the fade cover stayed";
    runFor(0.5);
  }
  LayerContext& layers() { return *LayerContext::Instance(); }
  template <typename T>
  T* shownPopup() {
    return dynamic_cast<T*>(layers().currentPopup().get());
  }
  // Waits for the text popup to pop in, types the text and presses Enter.
  bool typeAndEnter(const std::string& text) {
    if (!runUntil([&] { return shownPopup<InputPopup>() != nullptr; }, 10)) return false;
    runFor(0.5);
    loop->stage().injectText(text);
    frame();
    platform::KeyboardEvent enter;
    enter.keyCode = platform::KeyCode::ENTER;
    loop->stage().injectKey(true, enter);
    frame();
    loop->stage().injectKey(false, enter);
    frame();
    return true;
  }
  void touchAt(const platform::DisplayObject& o) {
    const auto c = o.localToGlobal({o.width() / 2, o.height() / 2});
    loop->stage().injectTouch(1, platform::TouchPhase::Began, c.x, c.y);
    frame();
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, c.x, c.y);
    frame();
  }
  ChatView* chatView() {
    SidePanelUI* side = SidePanelUI::instance();
    if (!side) return nullptr;
    for (const auto& d : side->drawers())
      if (auto* chat = dynamic_cast<ChatPanel*>(d.get())) return chat->chatView().get();
    return nullptr;
  }
  ChatMessageView* rowSaying(const std::string& text) {
    ChatView* view = chatView();
    if (!view) return nullptr;
    for (const auto& row : view->rows())
      if (row->messageText()->text() == text) return row.get();
    return nullptr;
  }
  const ChatMessage* heldSaying(const std::string& text) {
    const auto& held = GameContext::Instance()->chatController().chatMessages();
    auto it = std::find_if(held.begin(), held.end(), [&](const ChatMessage& m) { return m.message() == text; });
    return it == held.end() ? nullptr : &*it;
  }
};

TEST_F(SocialPlay, EarlierChatRowsShowTheNewNameAfterARenameAndTheOwnPageIsFoundBySearch) {
  toMainMenu();
  const std::string oldName = player()->playername().value_or("");
  ASSERT_FALSE(oldName.empty());

  // A message written with Enter: sent once, and the popup closes with it.
  ASSERT_TRUE(tapWhenThere(ChatPanel::ID));
  runFor(0.5);
  ASSERT_TRUE(tapWhenThere(ChatView::WRITE_ID));
  ASSERT_TRUE(typeAndEnter("before the rename"));
  runFor(0.3);
  EXPECT_FALSE(layers().isShowingPopup()) << "Enter sent the message and closed the popup";
  ASSERT_TRUE(runUntil([&] { return rowSaying("before the rename") != nullptr; }, 10)) << "the message never showed";
  EXPECT_EQ(rowSaying("before the rename")->nameText()->text(), oldName);
  ASSERT_TRUE(tap(ChatPanel::ID));  // closed
  runFor(0.6);

  // The rename from the top bar's name, sent with Enter.
  PlayerInfoView& box = *PlayerHUD::Instance()->resources()->playerInfo();
  touchAt(box);
  ASSERT_TRUE(typeAndEnter("Renamed Racer"));
  ASSERT_TRUE(runUntil([&] { return player()->playername() == std::optional<std::string>("Renamed Racer"); }, 10));
  runFor(0.5);
  EXPECT_FALSE(layers().isShowingPopup());
  // A second tap on the own name after the rename opens nothing: the name is chosen once.
  touchAt(box);
  runFor(0.8);
  EXPECT_FALSE(layers().isShowingPopup()) << "the name can be chosen once only";

  // The drawer again: the earlier row names its writer as the writer is now,
  // also in the copy the server sends with the next poll.
  ASSERT_TRUE(tap(ChatPanel::ID));
  runFor(0.6);
  ChatMessageView* row = rowSaying("before the rename");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameText()->text(), "Renamed Racer");
  EXPECT_EQ(row->nameText()->format().color, ChatMessageView::OWN_COLOR);
  ASSERT_TRUE(runUntil(
      [&] {
        const ChatMessage* m = heldSaying("before the rename");
        return m && m->senderName() == "Renamed Racer";
      },
      10))
      << "the server still names the writer by the old name";
  if (drawn()) {
    auto s = shot("social-chat-after-rename");
    EXPECT_GT(s.share(0.02, 0.2, 0.5, 0.8, lit), 0.3) << "no chat drawer at the left";
  }
  // The own row opens nothing.
  touchAt(*rowSaying("before the rename"));
  runFor(0.5);
  EXPECT_EQ(gameState(), "MainState");
  ASSERT_TRUE(tap(ChatPanel::ID));
  runFor(0.6);

  // The own page: found by a part of the own name.
  ASSERT_TRUE(tapWhenThere("show_friends"));
  runFor(0.5);
  ASSERT_TRUE(tapWhenThere("friends.search"));
  ASSERT_TRUE(typeAndEnter("named"));
  ASSERT_TRUE(runUntil([&] { return shownPopup<PlayerListPopup>() != nullptr; }, 10)) << "no list of found players";
  runFor(0.5);
  KButton* first = KButton::getButtonById("playerlist.0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "Renamed Racer");
  ASSERT_TRUE(tap("playerlist.0"));
  ASSERT_TRUE(waitState("PlayerInfoState", 15)) << gameState();
  ASSERT_TRUE(runUntil([] { return PlayerInfoUI::instance() != nullptr; }, 15));
  runFor(1.0);
  EXPECT_FALSE(layers().isShowingPopup()) << "the list went with the choice";
  EXPECT_EQ(PlayerInfoUI::instance()->friendButton(), nullptr) << "the own page has no friend button";
  if (drawn()) shot("social-own-page");
}

TEST_F(SocialPlay, PartOfANameShorterThanFourLettersFindsThePlayerAndTheListGoesWithTheChoice) {
  toMainMenu();
  ASSERT_TRUE(tapWhenThere("show_friends"));
  runFor(0.5);
  ASSERT_TRUE(tapWhenThere("friends.search"));
  ASSERT_TRUE(typeAndEnter("Rus"));
  // The text popup is gone and the found players show at once.
  ASSERT_TRUE(runUntil([&] { return shownPopup<PlayerListPopup>() != nullptr; }, 10)) << "the search said nothing";
  EXPECT_EQ(layers().queuedPopupCount(), 0u);
  runFor(0.5);
  KButton* first = KButton::getButtonById("playerlist.0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "Rusty Bolt");
  if (drawn()) {
    auto s = shot("social-search-rus");
    EXPECT_GT(s.share(0.25, 0.28, 0.75, 0.35, blue), 0.5) << "no found player's row";
    EXPECT_GT(s.share(0.2, 0.45, 0.8, 0.75, dark), 0.8) << "no list popup";
  }
  ASSERT_TRUE(tap("playerlist.0"));
  ASSERT_TRUE(waitState("PlayerInfoState", 15)) << gameState();
  runFor(2.0);
  EXPECT_FALSE(layers().isShowingPopup()) << "a found-player list stays over the page";
  EXPECT_EQ(layers().queuedPopupCount(), 0u);
  ASSERT_NE(PlayerInfoUI::instance(), nullptr);
  EXPECT_NE(PlayerInfoUI::instance()->friendButton(), nullptr) << "another player's page";
  if (drawn()) {
    auto s = shot("social-found-page");
    EXPECT_LT(s.share(0.2, 0.45, 0.8, 0.75, dark), 0.2) << "the list still stands over the page";
  }
}
