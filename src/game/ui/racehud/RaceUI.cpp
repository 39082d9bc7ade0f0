/*
 * Builds the HUD's views from the race's items and forwards the frame step to the running item
 * timers. create puts the one instance both on the UI layer and on the update cycle, and close
 * undoes both.
 */
#include "ui/racehud/RaceUI.h"

#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "context/UpdateCycleHook.h"
#include "model/InventoryItem.h"
#include "ui/UIHooks.h"

void RaceUI::create(const std::map<std::string, int>* items) {
  // While a HUD exists, a further create is ignored along with its items; close has to come first.
  if (_instance) return;
  _instance = std::make_shared<RaceUI>(items);
  if (LayerContext* layers = LayerContext::Instance()) layers->layerUI()->addChild(_instance);
  if (IUpdateCycle* cycle = UpdateCycleHook::get()) cycle->registerForUpdateCycle(_instance.get());
}

void RaceUI::close() {
  if (!_instance) return;
  auto ui = std::move(_instance);
  // The cycle was handed a raw pointer, so it is told to let go before the panel is removed and
  // released.
  if (IUpdateCycle* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(ui.get());
  ui->removeFromParent(true);
}

void RaceUI::toggleVisible(bool visible) {
  if (_instance) _instance->setVisible(visible);
}

RaceUI::RaceUI(const std::map<std::string, int>* items) : KPanel(UILayout::WINDOW_WIDTH, UILayout::WINDOW_HEIGHT) {
  const double W = UILayout::WINDOW_WIDTH, H = UILayout::WINDOW_HEIGHT;
  std::vector<std::shared_ptr<InventoryItem>> list;
  if (items) {
    GameContext* game = GameContext::Instance();
    for (const auto& [id, count] : *items) {
      // Ids without a catalogue entry are skipped, and without a game context no item is found at
      // all.
      auto found = game ? game->getCatalogueItem(id) : nullptr;
      if (!found) continue;
      // The stack count is set on a clone, so the catalogue's own item keeps its count.
      auto copy = found->clone();
      copy->setStack(count);
      list.push_back(copy);
    }
  }
  // With nothing to trigger there is no bar, and _boosters stays null; users of boosterBar() must
  // expect that.
  if (!list.empty()) {
    _boosters = std::make_shared<BoosterTriggerView>(0.1 * W, 0.7 * H, std::move(list));
    _boosters->setPosition(0, static_cast<float>(0.2 * H));
    addChild(_boosters);
  }
  _running = std::make_shared<ActiveItemCollectionView>(0.1 * W, 0.66 * H);
  // The view is 0.1 W wide, so its right edge ends one layout padding short of the window's.
  _running->setPosition(static_cast<float>(W - 0.1 * W - UILayout::LAYOUT_PADDING), static_cast<float>(0.17 * H));
  addChild(_running);
  _money = std::make_shared<CollectedMoneyView>();
  _money->setPosition(static_cast<float>(W - _money->width()), 0);
  addChild(_money);
}

RaceUI::~RaceUI() = default;

void RaceUI::update(double seconds) {
  if (_running) _running->update(seconds);
}

void RaceUI::dispose() {
  if (_boosters) _boosters->dispose();
  if (_running) _running->dispose();
  if (_money) _money->dispose();
  // Cleared pointers let a later update or dispose pass over the views.
  _boosters.reset();
  _running.reset();
  _money.reset();
  KPanel::dispose();
}
