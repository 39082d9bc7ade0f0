/*
 * A toggle button whose look follows the own player model: icon and label show whether the given
 * player is a friend, and a tap sends the opposite request. The server's reply becomes the
 * application's new player model, and the button then reads its state back from that model instead
 * of flipping a flag itself. Replies may arrive after the button is gone, so the reply handler
 * holds a weak token and touches the button only while that token lives.
 */
#include "ui/friendlist/FriendStateButton.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "gameservice/GameServiceContext.h"
#include "model/PlayerModel.h"
#include "platform/display/Sprite.h"
#include "serverapi/ServerAPI.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/friendlist/FriendListPanel.h"

namespace {
// Returns a shared pointer so the model stays alive for the caller even if a reply replaces it
// meanwhile; null when there is no application context.
std::shared_ptr<PlayerModel> me() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->playerModel() : nullptr;
}
}  // namespace

// Both icons sit in one holder because the base button takes a single icon object; switching state
// then means toggling visibility, with no icon to exchange.
FriendStateButton::Icons FriendStateButton::makeIcons() {
  TextureProvider* textures = TextureProvider::Instance();
  Icons icons;
  auto holder = std::make_shared<platform::Sprite>();
  icons.add = textures->getImage(AtlasID::UI, "addfriend");
  icons.remove = textures->getImage(AtlasID::UI, "removefriend");
  holder->addChild(icons.add);
  holder->addChild(icons.remove);
  icons.holder = holder;
  return icons;
}

// Delegates so that the icons exist before the base class is built: the base needs the holder, and
// the members need the two icons inside it.
FriendStateButton::FriendStateButton(std::string playerId, std::string playerName, int textColor)
    : FriendStateButton(std::move(playerId), std::move(playerName), textColor, makeIcons()) {}

FriendStateButton::FriendStateButton(std::string playerId, std::string playerName, int textColor, Icons icons)
    : KButton(
          UILoca::text("button.addfriend"), textColor, [this](KButton&) { onTapped(); }, icons.holder, nullptr,
          ICON_SCALE),
      _playerId(std::move(playerId)),
      _playerName(std::move(playerName)),
      _addIcon(icons.add),
      _removeIcon(icons.remove) {
  setId(ID);
  // Replaces the "button.addfriend" label passed to the base, which is only a starting value, and
  // picks the visible icon.
  setFriendState();
}

FriendStateButton::~FriendStateButton() = default;

// Without a player model the player counts as no friend, so the button offers to add. The flag is
// set first because the tutorial marks and the label both depend on it.
void FriendStateButton::setFriendState() {
  auto player = me();
  _isFriend = player && player->hasFriend(_playerId);
  if (_addIcon) _addIcon->setVisible(!_isFriend);
  if (_removeIcon) _removeIcon->setVisible(_isFriend);
  setTutorialMarksIfApplicable();
  setText(UILoca::text(_isFriend ? "button.unfriend" : "button.addfriend"));
}

void FriendStateButton::setTutorialMarksIfApplicable() {
  auto player = me();
  // A friend already made needs no hint, so blink and arrow are taken down as soon as the state
  // turns to friend, even if the quest is still listed as open.
  if (!player || player->openQuests().empty() || _isFriend) {
    disableBlinkAnimation();
    hideArrow();
    return;
  }
  const auto& quests = player->openQuests();
  if (std::any_of(quests.begin(), quests.end(),
                  [](const QuestModel& q) { return q.id() == FriendListPanel::FRIEND_QUEST; })) {
    // This runs on each state update, so the checks keep a running blink or arrow from being
    // started a second time.
    if (!hasBlink()) enableBlinkAnimation();
    if (!hasArrow()) showArrow();
  }
}

void FriendStateButton::onTapped() {
  ServerAPI* api = ServerAPI::Instance();
  if (!api || _playerId.empty()) return;
  // Expires when the button is destroyed, as the button holds the one shared pointer to it;
  // capturing that pointer itself would keep the token alive and defeat the test.
  std::weak_ptr<bool> alive = _alive;
  auto onReply = [this, alive](const nlohmann::json& reply) {
    // The new model is put in place even when the button is gone, since the rest of the game needs
    // it too. It must come before setFriendState(), which reads the friend list from it.
    if (ApplicationContext* app = ApplicationContext::Instance())
      app->setPlayerModel(std::make_shared<PlayerModel>(&reply));
    if (!alive.expired()) setFriendState();
  };
  // The branch follows the state last shown, which changes only when setFriendState() runs, so
  // until the reply is in, a second tap sends the same kind of request again.
  if (_isFriend) {
    api->removeFriend(_playerId, onReply);
  } else {
    api->addFriend(_playerId, onReply);
    // Counted on the tap, whatever the server answers.
    if (GameServiceContext* gs = GameServiceContext::Instance()) gs->incrementFriendly();
  }
}
