/*
 * Shows the controller's messages as a scrolling list below a title and a write button. fillList
 * rebuilds the rows from scratch on controller updates and when the drawer opens, taking them from
 * the pool if there is one, and freeRows gives them back. Writing goes through a popup: openInput
 * sets a mark that ChatPanel::toggleView reads to keep the drawer open, and onInput either sends
 * the text or, on an empty one, lets the mark lapse. Once disposed, the view ignores updates and
 * popup answers.
 */
#include "ui/chat/ChatView.h"

#include "chat/ChatController.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "platform/time/Timer.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/list/HorizontalDirectionList.h"
#include "ui/popup/InputPopup.h"

ChatView::ChatView(double width, double height) : KPanel(width, height) {
  const double pad = UILayout::LAYOUT_PADDING;
  addElementPX(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), 0, 0);
  TextureProvider* textures = TextureProvider::Instance();
  _write = std::make_shared<KButton>(
      "", 0, [this](KButton&) { openInput(); }, textures->getImage(AtlasID::UI, "extendknob"),
      textures->getImage(AtlasID::RACING, "button_mini"));
  _write->setId(WRITE_ID);
  addElement(_write, "right", "top", pad, pad);
  // Three pads are taken off, for the left edge, the gap and the right edge: at width 600, pad 10
  // and a button of 60 the title is 510 wide and ends at 520, and the button starts at 530.
  auto title = TextfieldFactory::getBigHeadlineTexfield(width - _write->width() - 3 * pad, _write->height());
  title->setText(UILoca::text("chat.title"));
  addElement(title, "left", "top", pad, pad);
  auto separator = textures->getImage(AtlasID::RACING, "seperator_horizontal");
  separator->setWidth(static_cast<float>(width - 2 * pad));
  addElementPX(separator, pad, _write->y() + _write->height() + pad / 2);
  const double top = separator->y() + separator->height() + pad / 2;
  // One pad stays free below the list. At width 600 and pad 10 it is 560 wide and sits at x = 20.
  _list = std::make_shared<HorizontalDirectionList>(0.95 * width - pad, height - top - pad, "center");
  addElementPX(_list, (width - _list->width()) / 2, top);
  GlobalEventDispatcher::Instance().addEventListener(ChatController::UPDATE, this,
                                                     [this](platform::Event&) { fillList(); });
  // The view has no parent yet, so the test for a hidden drawer in fillList does not stop this
  // first fill.
  fillList();
}

ChatView::~ChatView() { GlobalEventDispatcher::Instance().removeEventListener(ChatController::UPDATE, this); }

void ChatView::freeRows() {
  ObjectPoolProvider& pools = ObjectPoolProvider::Instance();
  const bool pooled = pools.hasPool(ObjectPoolID::CHAT_MESSAGE_VIEW);
  for (auto& row : _rows) {
    // Taken off its parent first, so that the row is not still attached here when the pool hands
    // it out again.
    row->removeFromParent();
    if (pooled) pools.freeObjectFromPool(row.get());
    else row->dispose();
  }
  _rows.clear();
}

void ChatView::fillList() {
  if (_disposed || !_list) return;
  // Updates are skipped while the drawer is hidden; ChatPanel::toggleView fills the list again on
  // opening.
  if (parent() && !parent()->visible()) return;
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return;
  // Read before the list is emptied and put back after the refill, so an update does not throw the
  // reader back from where they had scrolled.
  const double position = _list->getContentPosition();
  freeRows();
  _list->clear(false);
  ObjectPoolProvider& pools = ObjectPoolProvider::Instance();
  const bool pooled = pools.hasPool(ObjectPoolID::CHAT_MESSAGE_VIEW);
  for (const ChatMessage& message : ctx->chatController().chatMessages()) {
    auto row = pooled ? pools.getNextObjectFromPoolAs<ChatMessageView>(ObjectPoolID::CHAT_MESSAGE_VIEW)
                      : std::make_shared<ChatMessageView>();
    if (!row) {
      // When the pool yields no row the fill stops here, and the rows added so far stay in the
      // list.
      Logger::LogError("ChatView: no chat row from the pool");
      break;
    }
    row->initForChatMessage(message);
    _rows.push_back(row);
    _list->addElement(row);
  }
  _list->setContentPositionY(position);
  _list->updateVisibleForced();
  // An empty chat says so, and how to start it.
  if (_rows.empty() && !_empty) {
    _empty = TextfieldFactory::getNormalTexfield(_list->width(), _list->height());
    _empty->setText(UILoca::text("chat.empty"));
    addElementPX(_empty, _list->x(), _list->y());
  }
  if (_empty) _empty->setVisible(_rows.empty());
}

void ChatView::openInput() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  // Set only once a popup can really be shown; without one the mark would hold back an unrelated
  // tap.
  _openedInput = true;
  layers->showPopup(std::make_shared<InputPopup>(UILoca::text("headline.sendchat"),
                                                 [this](const std::string& text) { onInput(text); }));
}

void ChatView::onInput(const std::string& text) {
  if (_disposed) return;
  if (text.empty()) {
    // The popup closed. A touch that closed it reaches the drawer as an
    // outside tap within this frame and is let through above; a popup that
    // Enter closed made no touch, so the mark must not outlive the frame and
    // swallow the player's next tap beside the drawer.
    std::weak_ptr<bool> alive = _alive;
    // The view may be gone when the call comes. The weak pointer is captured by value and has
    // expired after dispose or destruction, so the check does not touch the view itself.
    platform::delayedCall(1, [this, alive] {
      if (!alive.expired()) _openedInput = false;
    });
    return;
  }
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return;
  ctx->chatController().sendMessage(InputPopup::cutToUtf16(text, MAX_LENGTH));
}

void ChatView::dispose() {
  if (_disposed) return;
  // Set before the teardown, so that a fill or a popup answer arriving from here on returns at
  // once.
  _disposed = true;
  _alive.reset();
  GlobalEventDispatcher::Instance().removeEventListener(ChatController::UPDATE, this);
  // The rows go back to the pool and off the list before the base panel is disposed, since pooled
  // rows are used again after this view.
  freeRows();
  if (_list) _list->clear(false);
  KPanel::dispose();
}
