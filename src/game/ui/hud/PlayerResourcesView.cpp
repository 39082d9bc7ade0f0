/*
 * Splits its width between the player box and the resource bar and keeps the bar's counters in
 * step with the player model. The constructor places the bar first, then the box beside it,
 * subscribes to model updates and refreshes once for a model that is already there. The player box
 * listens for the same event on its own, so this view passes on amounts only.
 */
#include "ui/hud/PlayerResourcesView.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/PlayerModel.h"

PlayerResourcesView::PlayerResourcesView(double width, double height) : KPanel(width, height) {
  const double W = LayerContext::WINDOW_WIDTH;
  const double boxWidth = 0.33 * W;
  const double boxHeight = 0.75 * height;
  // The player box takes 0.33 of the window, not of this view: if the view is 0.74 of the window
  // wide, 0.41 is left for the bar. Zeros are not hidden, so all three counters exist from the
  // start and can count up later.
  _bar = std::make_shared<ResourceBar>(width - boxWidth, boxHeight, Resources{}, false);
  addElement(_bar, "right", "center", 0, -LayerContext::LAYOUT_PADDING / 4);
  _info = std::make_shared<PlayerInfoView>(boxWidth, boxHeight);
  // Placed relative to the bar, which therefore has to have its position already.
  addElementNextToElement(_info, *_bar, "left", "center");
  GlobalEventDispatcher::Instance().addEventListener(PlayerModel::UPDATE, this,
                                                     [this](platform::Event&) { refresh(); });
  refresh();
}

PlayerResourcesView::~PlayerResourcesView() {
  GlobalEventDispatcher::Instance().removeEventListener(PlayerModel::UPDATE, this);
}

void PlayerResourcesView::refresh() {
  GameContext* game = GameContext::Instance();
  ApplicationContext* app = ApplicationContext::Instance();
  // Until game rules and player model are both present, the counters keep their present values.
  if (!game || !game->gameRules() || !app || !app->playerModel() || !_bar) return;
  _bar->updateResources(app->playerModel()->resources());
}

void PlayerResourcesView::dispose() {
  // Stops updates before the children are disposed, so no event can reach a bar being taken down.
  GlobalEventDispatcher::Instance().removeEventListener(PlayerModel::UPDATE, this);
  KPanel::dispose();
}
