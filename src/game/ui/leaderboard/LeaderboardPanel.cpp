/*
 * Puts the global board into a slide-in drawer and keeps the drawer's button in step with the
 * player's quests. init() builds the content and the view inside it, and each opening through
 * toggleView() lets the view decide whether it needs new data.
 */
#include "ui/leaderboard/LeaderboardPanel.h"

#include "context/ApplicationContext.h"
#include "model/PlayerModel.h"
#include "model/QuestModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/UIHooks.h"

LeaderboardPanel::LeaderboardPanel() : SlideInPanel(ID) {}

platform::DisplayObjectPtr LeaderboardPanel::getShowButtonIcon() {
  auto icon = TextureProvider::Instance()->getImage(AtlasID::UI, "leaderboardicon");
  ScaleHelper::setPivotToCenter(*icon);
  return icon;
}

void LeaderboardPanel::init() {
  const double w = 0.53 * UILayout::WINDOW_WIDTH, h = 0.86 * UILayout::WINDOW_HEIGHT;
  initContent(w, h, -0.17 * UILayout::WINDOW_HEIGHT);
  _view = std::make_shared<GlobalLeaderboardView>(w, h);
  if (_content) _content->addElement(_view, "center", "center");
  updateButton();
}

void LeaderboardPanel::toggleView(std::any data) {
  SlideInPanel::toggleView(std::move(data));
  // Checked after the base call, so that _isVisible tells the state after the toggle and closing
  // the drawer asks for nothing.
  if (_isVisible && _view) _view->updateData();
}

void LeaderboardPanel::updateButton() {
  if (!_showButton) return;
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (player && !player->openQuests().empty()) {
    // Blink and arrow are started only when not already on, so repeated calls leave a running
    // animation alone.
    if (!_showButton->hasBlink()) _showButton->enableBlinkAnimation();
    bool friendQuest = false;
    for (const auto& q : player->openQuests()) friendQuest = friendQuest || q.id() == std::string("make_a_friend");
    if (friendQuest && !_showButton->hasArrow()) _showButton->showArrow();
  } else {
    _showButton->disableBlinkAnimation();
    _showButton->hideArrow();
  }
}

void LeaderboardPanel::dispose() {
  // The view's pending reply and timer are cut off before the drawer is taken down.
  if (_view) _view->dispose();
  _view.reset();
  SlideInPanel::dispose();
}
