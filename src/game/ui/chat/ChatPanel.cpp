/*
 * Connects the chat controller with the drawer and its button. Controller updates refresh the
 * badge, and a toggle marks messages as seen, passes the drawer's state to the polling and refills
 * the list if the drawer is open. The listeners are in place from construction, before init has
 * made the view, so the handlers check that view, button and game context exist. The destructor
 * removes the listeners only if dispose has not already done so.
 */
#include "ui/chat/ChatPanel.h"

#include "chat/ChatController.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/chat/ChatView.h"

ChatPanel::ChatPanel() : SlideInPanel(ID) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener(ChatController::UPDATE, this, [this](platform::Event&) { updateBadge(); });
  bus.addEventListener(TUTORIAL_TOGGLE, this, [this](platform::Event&) { toggleView(); });
  _subscribed = true;
}

ChatPanel::~ChatPanel() {
  if (!_subscribed) return;
  GlobalEventDispatcher::Instance().removeEventListener(ChatController::UPDATE, this);
  GlobalEventDispatcher::Instance().removeEventListener(TUTORIAL_TOGGLE, this);
}

platform::DisplayObjectPtr ChatPanel::getShowButtonIcon() {
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, "chat");
  ScaleHelper::setPivotToCenter(*icon);
  return icon;
}

void ChatPanel::init() {
  const double w = 0.53 * UILayout::WINDOW_WIDTH, h = 0.86 * UILayout::WINDOW_HEIGHT;
  initContent(w, h, -0.3 * UILayout::WINDOW_HEIGHT);
  if (GameContext* ctx = GameContext::Instance()) {
    // Fetching and polling begin while the drawer is still closed, because the badge depends on
    // them.
    ctx->chatController().updateMessages(ChatController::FIRST_LOAD_OFFSET);
    ctx->chatController().toggleAutoPoll(true, false);
  }
  _view = std::make_shared<ChatView>(w, h);
  _content->addElement(_view, "center", "center");
}

void ChatPanel::toggleView(std::any data) {
  // The touch that ends on the write popup reaches the drawer as an outside
  // tap and must leave it open; a tap on the drawer's own button always counts.
  const bool ownButton = std::any_cast<KButton*>(&data) != nullptr;
  // The data is moved away here, so ownButton has to be worked out before. It tests only whether
  // the data holds a KButton pointer; the tutorial event passes none and counts as an outside tap.
  if (ownButton || !_view || !_view->openedInput()) SlideInPanel::toggleView(std::move(data));
  // Cleared after one call, so the mark holds back a single tap and the next one works again.
  if (_view) _view->setOpenedInput(false);
  if (GameContext* ctx = GameContext::Instance()) {
    ctx->chatController().setLastSeenMessageId();
    // Read after the base toggle, so this is the drawer's new state, or the unchanged one if the
    // tap was held back.
    ctx->chatController().toggleAutoPoll(true, _isVisible);
  }
  // The rows are not refilled while the drawer is hidden; catch up on opening.
  if (_isVisible && _view) _view->fillList();
  // Comes after the messages were marked as seen, or the badge would be judged by the old mark.
  updateBadge();
}

void ChatPanel::updateBadge() {
  if (!_showButton) return;
  GameContext* ctx = GameContext::Instance();
  // An open drawer, a chat without unread messages and a missing context all lead to the removal
  // branch. Asking hasInfoBadge first keeps repeated updates from adding a second badge.
  if (!_isVisible && ctx && ctx->chatController().hasUnreadMessage()) {
    if (!_showButton->hasInfoBadge()) _showButton->showInfoBadge();
  } else if (_showButton->hasInfoBadge()) {
    _showButton->hideInfoBadge();
  }
}

void ChatPanel::dispose() {
  if (GameContext* ctx = GameContext::Instance()) ctx->chatController().toggleAutoPoll(false, false);
  if (_subscribed) {
    GlobalEventDispatcher::Instance().removeEventListener(ChatController::UPDATE, this);
    GlobalEventDispatcher::Instance().removeEventListener(TUTORIAL_TOGGLE, this);
    _subscribed = false;
  }
  if (_view) _view->dispose();
  _view.reset();
  SlideInPanel::dispose();
}
