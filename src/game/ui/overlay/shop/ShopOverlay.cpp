/*
 * Lays out cars, items and the rewarded video as sections of one horizontal list and moves that
 * list when a tab is chosen. While the sections are built, the start offset of each is stored
 * under its tab id, and onContentSwitched looks the offset up again. Tab taps reach that method
 * through the tab bar's callback, and so does the car-bought event, which returns the list to the
 * start of the current section. The player's resources in the HUD are switched on while the shop
 * lives and put back on dispose.
 */
#include "ui/overlay/shop/ShopOverlay.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "firebase/TrackingContext.h"
#include "helper/PurchaseHelper.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/list/VerticalDirectionList.h"
#include "ui/overlay/shop/TabBarView.h"
#include "ui/overlay/shop/buttons/CarShopEntry.h"
#include "ui/overlay/shop/buttons/ItemShopView.h"
#include "ui/overlay/shop/buttons/WatchAdEntry.h"

namespace {
// The layout default stands in while the layer context has no positive window size.
double windowW() { return LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : UILayout::WINDOW_WIDTH; }
double windowH() { return LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : UILayout::WINDOW_HEIGHT; }
}  // namespace

std::shared_ptr<ShopOverlay> ShopOverlay::open(const std::string& initState, std::function<void()> closeCB) {
  LayerContext* layers = LayerContext::Instance();
  if (!layers) {
    Logger::LogWarning("shop: no layers to show it on");
    return nullptr;
  }
  // The shop has to be owned by a shared_ptr, since getDisplayObject() calls shared_from_this().
  auto shop = std::make_shared<ShopOverlay>(initState, std::move(closeCB));
  layers->showOverlay(shop);
  return shop;
}

ShopOverlay::ShopOverlay(const std::string& initState, std::function<void()> closeCB)
    : BasicOverlay(windowW(), HEIGHT * windowH(), std::move(closeCB)), _tabBarHeight(TAB_BAR_HEIGHT * windowH()) {
  _tabBar = std::make_shared<TabBarView>([this](const std::string& id) { onContentSwitched(id); }, 0.975 * windowW(),
                                         _tabBarHeight);
  _tabBar->createTabs({{STATE_CARS, UILoca::text("tab.cars")},
                       {STATE_ITEM, UILoca::text("tab.items")},
                       {STATE_PREM, UILoca::text("tab.energy")}},
                      0);
  addElementWithDefaultPadding(_tabBar, "center", "top");
  const bool known = initState == STATE_CARS || initState == STATE_ITEM || initState == STATE_PREM;
  if (!known) Logger::LogWarning("shop: unknown tab " + initState + ", showing the cars");
  // An unknown id falls back to the cars, so _lastState always names a section that buildList
  // records.
  _lastState = known ? initState : STATE_CARS;

  // Remembers whether the resources were already visible, so that dispose() hides them only if the
  // shop turned them on. With no HUD the flag keeps its default of true and dispose() leaves the
  // HUD alone.
  if (PlayerHUD* hud = PlayerHUD::Instance()) {
    _playerResourcesShown = hud->getToggleAllButBackButtonState();
    if (!_playerResourcesShown) hud->toggleAllButBackButton(true);
  }
  // The event brings the list back to the start of the current section; the cards are not rebuilt
  // here and keep the state they were created with.
  GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::CAR_BOUGHT, this,
                                                     [this](platform::Event&) { onContentSwitched(_lastState); });
  // The list must exist before switchContent, because the callback it triggers reads _positionMap
  // and scrolls _list.
  buildList();
  _tabBar->switchContent(_lastState);
  if (TrackingContext* tracking = TrackingContext::Instance()) tracking->trackShopOpened();
}

// The listener captures a bare this, so it has to be gone before the object is, even if dispose()
// was not called.
ShopOverlay::~ShopOverlay() { GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::CAR_BOUGHT, this); }

void ShopOverlay::buildList() {
  const double w = _fixedWidth, h = _fixedHeight;
  // The list leaves room for the tab bar plus about a third of its height as spacing: with a fixed
  // height of 860 and a bar of 120 it gets 860 - 162 = 698.
  _list = std::make_shared<VerticalDirectionList>(w, h - 1.35 * _tabBarHeight, "center", LIST_GAP);
  addElementWithDefaultPadding(_list, "center", "bottom");
  const double listW = _list->width(), listH = _list->height();
  // A section starts at its first card, flush with the list's left edge.
  const auto nextSection = [this] { return _list->elements().empty() ? 0.0 : -(_list->contentWidth() + LIST_GAP); };
  // Offsets are scroll positions, hence zero or negative. They depend on what is already in the
  // list, so each is taken just before its section is added: with 600 units of content and a gap
  // of 5 the next section starts at -605.
  _positionMap[STATE_CARS] = 0;
  addCarSection(listW, listH);
  _positionMap[STATE_ITEM] = nextSection();
  addItemSection(listW, listH);
  _positionMap[STATE_PREM] = nextSection();
  addEnergySection(listW, listH);
}

void ShopOverlay::addCarSection(double listW, double listH) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return;
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  // Cars the player does not own and can pay for first, by the level they
  // open at; owned cars the player could not pay for again last. Equal
  // scores keep the catalogue's order (by car id), so two visits with the
  // same cars and money show the same order.
  struct Scored {
    double score;
    std::shared_ptr<CarDefinition> car;
  };
  std::vector<Scored> scored;
  for (const auto& [id, car] : ctx->availableCarDefinitions()) {
    if (!car) continue;
    // Lower scores come first. For a car that opens at level 5: not owned and affordable gives
    // -195, only one of the two gives -95, owned and not affordable gives 5. Without a player
    // model a car counts as not owned.
    double score = 0;
    if (!player || !player->hasCar(car->carId().value_or(id))) score -= 100;
    if (PurchaseHelper::canAffordWithFillingUpWithPremium(car->cost())) score -= 100;
    score += car->minLevel();
    scored.push_back({score, car});
  }
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
  std::vector<std::shared_ptr<CarDefinition>> cars;
  for (const Scored& s : scored) cars.push_back(s.car);
  // Three whole columns fill the list's window: no card is cut at its edge.
  const double colW = (listW - (CAR_COLUMNS - 1) * LIST_GAP) / CAR_COLUMNS;
  // Cars are taken in pairs, the first on top and the second below; with an odd number the last
  // column holds just a top card.
  for (std::size_t i = 0; i < cars.size(); i += 2) {
    auto column = std::make_shared<KPanel>(colW, listH);
    for (std::size_t k = i; k < std::min(i + 2, cars.size()); ++k) {
      auto entry = std::make_shared<CarShopEntry>(cars[k], colW, listH / 2);
      column->addElement(entry, "center", k == i ? "top" : "bottom");
      _carEntries.push_back(entry);
    }
    _list->addElement(column);
  }
}

void ShopOverlay::addItemSection(double listW, double listH) {
  GameContext* ctx = GameContext::Instance();
  if (!ctx || !ctx->availableItems()) return;
  for (const auto& item : ctx->availableItems()->getBoosterItems()) {
    if (!item || !item->buyable()) continue;
    // Two whole items fill the list's window.
    auto entry = std::make_shared<ItemShopView>((listW - LIST_GAP) / 2, listH, item);
    _list->addElement(entry);
    _itemEntries.push_back(entry);
  }
}

// The section is added even when there are no cars or items, so the list always ends with it.
void ShopOverlay::addEnergySection(double listW, double listH) {
  // The video in the middle of a panel as wide as the list's window: the
  // section can start at the left edge like the others, with no item card
  // cut beside the video.
  auto section = std::make_shared<KPanel>(listW, listH);
  auto entry = std::make_shared<WatchAdEntry>(0.7 * windowW(), listH);
  section->addElement(entry, "center", "center");
  _list->addElement(section);
  _adEntry = entry;
}

double ShopOverlay::sectionPosition(const std::string& id) const {
  // An id without a recorded section yields 0, the start of the list.
  auto it = _positionMap.find(id);
  return it == _positionMap.end() ? 0 : it->second;
}

void ShopOverlay::onContentSwitched(const std::string& id) {
  if (isDisposed()) return;
  if (_list) _list->setContentPositionX(sectionPosition(id));
  // Moves the tab bar to the last child index so that it is drawn above the list.
  if (_tabBar) setChildIndex(_tabBar.get(), numChildren() - 1);
  _lastState = id;
}

void ShopOverlay::dispose() {
  // Guards against a second run, which would otherwise toggle the HUD again.
  if (isDisposed()) return;
  GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::CAR_BOUGHT, this);
  BasicOverlay::dispose();
  if (!_playerResourcesShown)
    if (PlayerHUD* hud = PlayerHUD::Instance()) hud->toggleAllButBackButton(false);
  _carEntries.clear();
  _itemEntries.clear();
  _adEntry.reset();
}
