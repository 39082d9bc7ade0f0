/*
 * Keeps the quest drawer and its button in step with the player model. Each model update marks the
 * drawer as not visible, refreshes the button and builds a new QuestView sized for the current
 * quest count; a tutorial event toggles the drawer. The listeners capture this, so they are
 * removed on dispose() or, at the latest, in the destructor.
 */
#include "ui/quest/QuestPanel.h"

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/PlayerModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialContext.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"
#include "ui/quest/QuestView.h"

namespace {
std::shared_ptr<PlayerModel> me() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->playerModel() : nullptr;
}
}  // namespace

QuestPanel::QuestPanel() : SlideInPanel(ID) {
  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener(PlayerModel::UPDATE, this, [this](platform::Event&) {
    _isVisible = false;
    updateButton();
    init();
  });
  bus.addEventListener(TUTORIAL_TOGGLE, this, [this](platform::Event&) { toggleView(); });
  _subscribed = true;
}

QuestPanel::~QuestPanel() { unsubscribe(); }

void QuestPanel::unsubscribe() {
  // dispose() and the destructor both come here; the flag makes the second call do nothing.
  if (!_subscribed) return;
  _subscribed = false;
  GlobalEventDispatcher::Instance().removeEventListener(PlayerModel::UPDATE, this);
  GlobalEventDispatcher::Instance().removeEventListener(TUTORIAL_TOGGLE, this);
}

KButtonPtr QuestPanel::getShowButton() {
  // Kept so that updateButton() can reach the button; until then updateButton() returns at once.
  _questButton = SlideInPanel::getShowButton();
  return _questButton;
}

platform::DisplayObjectPtr QuestPanel::getShowButtonIcon() {
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, "quest");
  ScaleHelper::setPivotToCenter(*icon);
  return icon;
}

void QuestPanel::init() {
  auto player = me();
  const int count = player ? player->getQuestCount() : 0;
  const double bh = UILayout::getButtonHeight();
  // Two button heights per quest, one for the headline and a third of one to spare: 3 quests at a
  // button height of 60 give 7 * 60 + 19.8 = 439.8. QuestView's row height has to match.
  const double w = 0.53 * UILayout::WINDOW_WIDTH, h = (2.0 * count + 1) * bh + 0.33 * bh;
  // init() runs again on each player update, so the previous view is disposed before it is
  // replaced.
  if (_view) _view->dispose();
  initContent(w, h);
  _view = std::make_shared<QuestView>(w, h);
  _content->addElementPX(_view, 0, 0);
}

void QuestPanel::updateButton() {
  if (!_questButton) return;
  auto player = me();
  if (player && !player->unclaimedQuests().empty()) {
    // Updates come repeatedly; a button that blinks already is left alone.
    if (!_questButton->hasBlink())
      _questButton->enableBlinkAnimation(TextureProvider::Instance()->getImage(AtlasID::RACING, "button_mini_red"));
    const int level = player->level();
    TutorialContext* tut = TutorialContext::Instance();
    // The arrow is a hint for levels 2 to 4 and stays out of a running tutorial's way; a level 5
    // player gets the blinking alone.
    if (level >= 2 && level <= 4 && !(tut && tut->hasTutorialSequenceRunning()) && !_questButton->hasArrow())
      _questButton->showArrow();
  } else {
    _questButton->disableBlinkAnimation();
    _questButton->hideArrow();
  }
}

void QuestPanel::dispose() {
  unsubscribe();
  if (_view) _view->dispose();
  _view.reset();
  _questButton.reset();
  SlideInPanel::dispose();
}
