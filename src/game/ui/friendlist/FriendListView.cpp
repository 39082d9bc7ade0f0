/*
 * Builds a player's friend screen in two steps: the constructor lays out the fixed frame
 * (background, headline, separator) and records where the list area starts, and init() fills that
 * area and may be called again to rebuild it. The rows come from a delegate, which is kept so that
 * a later init() without an argument asks it again. Row taps go to the callback given at
 * construction. No list exists until init() has run, and dispose() lets go of both callbacks along
 * with the child views.
 */
#include "ui/friendlist/FriendListView.h"

#include "context/ApplicationContext.h"
#include "model/PlayerModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/friendlist/FindPlayersView.h"
#include "ui/friendlist/FriendListButton.h"
#include "ui/list/HorizontalDirectionList.h"

// The search appears only when the owner id equals the id of the logged-in player; with no
// application context, no player model or no id the screen counts as someone else's.
FriendListView::FriendListView(std::string listOwnerId, KButton::Callback selectedCB, double width, double height)
    : KPanel(width, height), _ownerId(std::move(listOwnerId)), _selected(std::move(selectedCB)) {
  const double pad = UILayout::LAYOUT_PADDING;
  addElementPX(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), 0, 0);
  ApplicationContext* app = ApplicationContext::Instance();
  const auto& me = app ? app->playerModel() : nullptr;
  const bool own = me && me->id() && *me->id() == _ownerId;
  double headlineW = width - 2 * pad;
  if (own) {
    _search = std::make_shared<FindPlayersView>();
    addElement(_search, "right", "top", pad, pad);
    // The headline gives up the search's width plus one padding so the two don't overlap: with
    // width 600, padding 10 and a search 60 wide it gets 600 - 20 - 70 = 510.
    headlineW -= _search->width() + pad;
  }
  const double headlineH = 0.11 * UILayout::WINDOW_HEIGHT;
  auto headline = TextfieldFactory::getBigHeadlineTexfield(headlineW, headlineH);
  headline->setText(UILoca::text("headline.friends"));
  addElementPX(headline, pad, pad);
  auto separator = TextureProvider::Instance()->getImage(AtlasID::RACING, "seperator_horizontal");
  separator->setWidth(static_cast<float>(width));
  addElementPX(separator, 0, pad + headlineH);
  // Everything above the list added up, with a padding at either end; init() takes the list's top
  // and height from it, so a change to the header must be carried into this sum.
  _listTop = pad + headlineH + separator->height() + pad;
}

// The old list, rows and empty-text go before the delegate is asked, so a rebuild starts from
// nothing and the row ids count from zero again.
void FriendListView::init(FriendsDelegate getFriendsListDelegate) {
  if (getFriendsListDelegate) _delegate = std::move(getFriendsListDelegate);
  if (_list) _list->dispose();
  _list.reset();
  _buttons.clear();
  if (_noFriends) _noFriends->removeFromParent();
  _noFriends.reset();
  const double pad = UILayout::LAYOUT_PADDING;
  const double listW = _fixedWidth - 2 * pad, listH = _fixedHeight - _listTop - pad;
  _list = std::make_shared<HorizontalDirectionList>(listW, listH, "center");
  addElementPX(_list, pad, _listTop);
  // With no delegate ever given, the list is treated as empty and the "nofriends" text shows.
  const std::vector<BasePlayerModel> friends = _delegate ? _delegate() : std::vector<BasePlayerModel>{};
  for (const BasePlayerModel& entry : friends) {
    auto button =
        std::make_shared<FriendListButton>(0.95 * _fixedWidth, UILayout::getButtonHeight(), entry, [this](KButton& b) {
          // Looked up at tap time, not when the row is built, so a tap arriving after dispose()
          // has cleared the callback does nothing.
          if (_selected) _selected(b);
        });
    // The size is read before the push, so the ids run "friend.0", "friend.1" and so on, matching
    // the index in buttons().
    button->setId("friend." + std::to_string(_buttons.size()));
    _buttons.push_back(button);
    _list->addElement(button);
  }
  if (friends.empty()) {
    _noFriends = TextfieldFactory::getNormalTexfield(listW, listH);
    _noFriends->setText(UILoca::text("nofriends"));
    addElementPX(_noFriends, pad, _listTop);
  }
  _list->updateVisibleForced();
}

// Clearing the two callbacks also releases whatever their owner captured in them.
void FriendListView::dispose() {
  if (_list) _list->dispose();
  _list.reset();
  if (_search) _search->dispose();
  _search.reset();
  _buttons.clear();
  _selected = nullptr;
  _delegate = nullptr;
  KPanel::dispose();
}
