/*
 * Fills the slide-in panel with a friend list and makes its show button call for attention when
 * the friend quest is open. Both read the current player through me(), which may return null. The
 * view gets a function for the friends instead of a fixed list, and updateButton does nothing
 * until the show button exists.
 */
#include "ui/friendlist/FriendListPanel.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "model/PlayerModel.h"
#include "statemachines/game/GameTransitions.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/friendlist/FriendListView.h"

namespace {
std::shared_ptr<PlayerModel> me() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->playerModel() : nullptr;
}
}  // namespace

FriendListPanel::FriendListPanel() : SlideInPanel(ID) {}

platform::DisplayObjectPtr FriendListPanel::getShowButtonIcon() {
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, "social");
  ScaleHelper::setPivotToCenter(*icon);
  return icon;
}

void FriendListPanel::init() {
  const double w = 0.53 * UILayout::WINDOW_WIDTH, h = 0.76 * UILayout::WINDOW_HEIGHT;
  initContent(w, h);
  auto player = me();
  const std::string ownId = player && player->id() ? *player->id() : std::string();
  _view = std::make_shared<FriendListView>(
      ownId,
      [](KButton& b) {
        const auto* id = std::any_cast<std::string>(&b.data());
        // Rows without an id do nothing: the cast gives null for other types, and a friend lacking
        // an id carries an empty string.
        if (id && !id->empty())
          StateMachineDispatcher::Instance().sendSwitchStateRequest(GameTransitions::ON_PLAYERINFO, *id);
      },
      w, h);
  // The player is looked up at each call, not held; without one the list is empty.
  _view->init([] {
    auto p = me();
    return p ? p->friends() : std::vector<BasePlayerModel>{};
  });
  _content->addElementPX(_view, 0, 0);
}

void FriendListPanel::updateButton() {
  if (!_showButton) return;
  auto player = me();
  if (!player || player->openQuests().empty()) {
    _showButton->disableBlinkAnimation();
    _showButton->hideArrow();
    return;
  }
  const auto& quests = player->openQuests();
  if (std::any_of(quests.begin(), quests.end(), [](const QuestModel& q) { return q.id() == FRIEND_QUEST; })) {
    // The two checks keep repeated updates from enabling a blink or an arrow that is already
    // there.
    if (!_showButton->hasBlink()) _showButton->enableBlinkAnimation();
    if (!_showButton->hasArrow()) _showButton->showArrow();
  }
}

void FriendListPanel::dispose() {
  if (_view) _view->dispose();
  _view.reset();
  SlideInPanel::dispose();
}
