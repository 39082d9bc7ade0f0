/*
 * Builds a window-sized panel whose elements climb from the lower left corner, and holds the one
 * instance of it. The constructor passes each element through stack(), which anchors it on the
 * previous one, so the order of construction is the order on screen. Plain buttons request a state
 * switch or open the shop overlay, while drawers come to the front when they open. create() puts
 * the panel on the UI layer, and close() takes it off and disposes it.
 */
#include "ui/stateui/SidePanelUI.h"

#include "context/LayerContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/PlayerNotificationsHelper.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/chat/ChatPanel.h"
#include "ui/friendlist/FriendListPanel.h"
#include "ui/quest/QuestPanel.h"
#include "ui/leaderboard/LeaderboardPanel.h"
#include "ui/stateui/EmptyDrawer.h"
#include "ui/overlay/shop/ShopOverlay.h"

void SidePanelUI::create() {
  // Screens need the layers; a machine without a display (tests) runs without them.
  if (!LayerContext::Instance()) return;
  // A repeated call keeps the panel that is already there.
  if (_instance) return;
  _instance = std::make_shared<SidePanelUI>();
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_instance);
}

void SidePanelUI::close() {
  if (!_instance) return;
  // Moving the pointer out first makes instance() null during the teardown, while the local keeps
  // the object alive until dispose() has returned.
  auto screen = std::move(_instance);
  _instance.reset();
  screen->removeFromParent();
  screen->dispose();
}

KButtonPtr SidePanelUI::miniButton(const char* icon, KButton::Callback cb) {
  TextureProvider* textures = TextureProvider::Instance();
  return std::make_shared<KButton>("", 1, std::move(cb), textures->getImage(AtlasID::UI, icon),
                                   textures->getImage(AtlasID::UI, "button_mini"), ICON_SCALE);
}

// Each element stands directly above the one before, centred on it.
void SidePanelUI::stack(const platform::DisplayObjectPtr& element) {
  // Only the first element finds _last null and goes to the corner.
  if (_last) addElementNextToElement(element, *_last, "center", "top");
  else addElement(element, "left", "bottom");
  _last = element.get();
}

SidePanelUI::SidePanelUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  _settings = miniButton("settingsicon",
                         [](KButton&) { StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_settings"); });
  // The tutorial never points at it; the scripted play finds it by this id.
  _settings->setId(SETTINGS_ID);
  stack(_settings);

  const std::pair<const char*, const char*> drawers[] = {
      {CHAT_ID, "chat"}, {LEADERBOARD_ID, "leaderboardicon"}, {FRIENDS_ID, "social"}, {QUESTS_ID, "quest"}};
  for (const auto& [id, icon] : drawers) {
    std::shared_ptr<SlideInPanel> drawer;
    // The std::string makes this compare the text; two const char pointers would compare
    // addresses.
    if (id == std::string(CHAT_ID)) drawer = SlideInPanel::make<ChatPanel>();
    else if (id == std::string(FRIENDS_ID)) drawer = SlideInPanel::make<FriendListPanel>();
    else if (id == std::string(QUESTS_ID)) drawer = SlideInPanel::make<QuestPanel>();
    else if (id == std::string(LEADERBOARD_ID)) drawer = SlideInPanel::make<LeaderboardPanel>();
    else drawer = SlideInPanel::make<EmptyDrawer>(id, icon);
    stack(drawer);
    drawer->init();
    drawer->setOpenedCB([this](SlideInPanel& d) {
      // The callback gets only a reference, but addChild() needs a shared pointer, so the drawer
      // supplies its own.
      auto keep = d.shared_from_this();
      addChild(keep);  // an open drawer covers its neighbours
    });
    _drawers.push_back(drawer);
  }

  _garage =
      miniButton("cars", [](KButton&) { StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_rlgarage"); });
  _garage->setId(GARAGE_ID);
  stack(_garage);
  TutorialContext* tut = TutorialContext::Instance();
  // Decided once, while the panel is built: there must be a car to buy and the tutorial sequence
  // must be finished. Without a tutorial context the badge stays off.
  if (!PlayerNotificationsHelper::getCarIdsThatCanBeBought().empty() && tut &&
      tut->isTutorialSequenceFinished(BADGE_SEQUENCE))
    _garage->showInfoBadge();
  _challengeBadge = std::make_shared<InfoBadgeView>();
  _garage->addChild(_challengeBadge);
  _challengeBadge->init();

  _shop = miniButton("track_value", [](KButton&) { ShopOverlay::open(ShopOverlay::STATE_PREM); });
  _shop->setId(SHOP_ID);
  stack(_shop);
}

void SidePanelUI::dispose() {
  for (auto& d : _drawers) d->dispose();
  _drawers.clear();
  if (_challengeBadge) _challengeBadge->dispose();
  KPanel::dispose();
  _settings.reset();
  _garage.reset();
  _shop.reset();
  _challengeBadge.reset();
  // _last is a plain pointer that owns nothing, so it must not outlast the elements released
  // above.
  _last = nullptr;
}
