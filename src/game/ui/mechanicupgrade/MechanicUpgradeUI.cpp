/*
 * Fills the window below the HUD with a sideways list whose single element is the upgrade tree.
 * The static calls open and close the shared instance, and update() refreshes which parts of the
 * tree are visible.
 */
#include "ui/mechanicupgrade/MechanicUpgradeUI.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/UILayerScreen.h"

void MechanicUpgradeUI::create() { UILayerScreen::open(_instance); }

void MechanicUpgradeUI::close() { UILayerScreen::close(_instance); }

MechanicUpgradeUI::MechanicUpgradeUI() : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT) {
  const double hud = PlayerHUD::Instance() ? PlayerHUD::Instance()->height() : 0;
  const double listH = LayerContext::WINDOW_HEIGHT - hud;
  _list = std::make_shared<VerticalDirectionList>(LayerContext::WINDOW_WIDTH, listH, "center");
  addElement(_list, "center", "bottom");
  GameContext* ctx = GameContext::Instance();
  // A missing context or tree gives null, which the tree view accepts by building no columns.
  const MechanicUpgradeConfig* config = ctx ? ctx->mechanicUpgrade().get() : nullptr;
  if (!config) Logger::LogWarning("mechanic upgrades: no tree is set; the screen stays empty");
  _tree = std::make_shared<OccludingMechanicUpgradesView>(GRID_CELL * LayerContext::WINDOW_WIDTH, listH, config);
  _tree->updateVisibleForced();
  // The list measures the element's width on adding, so the tree must be complete by now.
  _list->addElement(_tree);
}

void MechanicUpgradeUI::update(double) {
  if (_tree) _tree->updateVisible();
}

void MechanicUpgradeUI::dispose() {
  if (_list) _list->dispose();
  if (_tree) _tree->dispose();
  KPanel::dispose();
  // Dropping the pointers turns a later update() into a no-op.
  _list.reset();
  _tree.reset();
}
