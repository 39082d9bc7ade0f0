/*
 * Presents one inventory item with its picture, texts, held amount and a corner label that carries
 * either the price or the reason it cannot be bought. The label and the button's enabled state are
 * derived together in rebuildLabel, first at construction and again after each item-bought event.
 * A tap hands the item's id to the purchase helper, and the result comes back through that event,
 * not through the call.
 */
#include "ui/overlay/shop/buttons/ItemShopView.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "helper/PurchaseHelper.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ButtonFactory.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/overlay/shop/buttons/ShopPriceText.h"
#include "ui/popup/ItemImage.h"

namespace {
std::shared_ptr<PlayerModel> ownPlayer() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->playerModel() : nullptr;
}
double buttonW() {
  return LayerContext::Instance() ? LayerContext::Instance()->getButtonWidth() : UILayout::getButtonWidth();
}
double buttonH() {
  return LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
}
}  // namespace

int ItemShopView::stackHeld(const InventoryItem& item) {
  auto player = ownPlayer();
  // No player and no matching item both read as a stack of 0.
  if (!player) return 0;
  for (const auto& held : player->getAllRawCarItemsFromInventory())
    if (held && held->id() == item.id()) return held->stack();
  return 0;
}

// Returns the text of the first obstacle found, or nothing if the item can be bought. An active
// track boost is reported before an item already held, and that before a level set too high.
std::optional<std::string> ItemShopView::lockReason(const InventoryItem& item) {
  auto player = ownPlayer();
  if (item.subType().value_or("") == "boosttrack") {
    GameContext* ctx = GameContext::Instance();
    if (ctx && player && player->trackId()) {
      auto it = ctx->trackModels().find(*player->trackId());
      // Only a factor above 1 counts as an active boost: 1.5 locks further track boosters, 1 does
      // not.
      if (it != ctx->trackModels().end() && it->second && it->second->boostFactor() > 1)
        return UILoca::text("button.alreadyboosted");
    }
  }
  if (item.cantStack() && stackHeld(item) > 0) return UILoca::text("button.alreadybought");
  // Without a player the level is 0, so an item that needs level 1 or more shows as locked.
  if ((player ? player->level() : 0) < item.availableAtLevel())
    return UILoca::text("button.atlevel", {{"level", std::to_string(item.availableAtLevel())}});
  return std::nullopt;
}

ItemShopView::ItemShopView(double width, double height, std::shared_ptr<InventoryItem> item)
    : ShopPanelButton(width, height,
                      [this](KButton&) {
                        if (_item) PurchaseHelper::buyItem(_item->id());
                      }),
      _item(std::move(item)) {
  // An entry without an item registers no listener and builds no label; _listening stays false,
  // which the destructor relies on.
  if (!_item) return;
  const double pad = LayerContext::LAYOUT_PADDING;
  _image = std::make_shared<ItemImage>(0.75 * width, 0.75 * height, *_item);
  _container->addElement(_image, "center", "center");
  // Must run before the layout below, which reads the label's width and height.
  rebuildLabel();
  if (!_item->cantStack()) {
    // The amount panel takes the width the label leaves: 300 wide with a label of 120 and a pad of
    // 5 gives 300 - 120 - 20 = 160. The floor of 1 keeps a narrow card from asking for a zero or
    // negative width.
    const double panelW = width - _costLabel->width() - 4 * pad;
    auto panel = BackgroundHelper::create9ScaleUIBackgroundPanel(panelW > 1 ? panelW : 1, _costLabel->height());
    _inventoryAmountText = TextfieldFactory::getBigHeadlineTexfield(panel->width(), panel->height());
    _inventoryAmountText->setText(UILoca::text("item.amount", {{"value", std::to_string(stackHeld(*_item))}}));
    panel->addElement(_inventoryAmountText, "center", "center");
    _container->addElementWithDefaultPadding(panel, "left", "bottom");
  }
  auto headline = TextfieldFactory::getBigHeadlineTexfield(width, 0.25 * height);
  headline->setText(UILoca::text("item.headline." + _item->id()));
  _container->addElement(headline, "center", "top");
  auto descPanel = BackgroundHelper::create9ScaleUIBackgroundPanel(0.95 * width, 0.125 * height);
  auto desc = TextfieldFactory::getSmallTexfield(0.9 * width, 0.125 * height);
  desc->setText(UILoca::text("item.description." + _item->id()));
  descPanel->addElement(desc, "center", "center");
  // Puts the description one pad above the label: at height 400, with a label of 60 and a pad of
  // 5, it starts at 400 - 60 - 5 - 50 = 285 and ends at 335. The 0.025 margin centres a panel of
  // 0.95 width.
  _container->addElementPX(descPanel, 0.025 * width, height - _costLabel->height() - pad - 0.125 * height);

  // The event is not filtered by item, because another purchase can change this entry too, for
  // example when a boosted track locks the other track boosters.
  GlobalEventDispatcher::Instance().addEventListener(PurchaseHelper::ITEM_BOUGHT, this,
                                                     [this](platform::Event&) { onItemBought(); });
  _listening = true;
}

ItemShopView::~ItemShopView() {
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::ITEM_BOUGHT, this);
}

void ItemShopView::rebuildLabel() {
  // On a rebuild the old label has to leave the container first, or both would show on top of each
  // other.
  if (_costLabel) {
    _costLabel->removeFromParent();
    _costLabel->dispose();
  }
  TextureProvider* textures = TextureProvider::Instance();
  const auto reason = lockReason(*_item);
  platform::DisplayObjectPtr icon;
  std::string text;
  if (reason) {
    if (textures) icon = textures->getImage(AtlasID::UI, "lock");
    text = *reason;
  } else {
    auto player = ownPlayer();
    // A price known for this player takes precedence over the item's own cost.
    const Resources cost =
        player ? player->getInventoryItemCost(_item->id()).value_or(_item->getCost()) : _item->getCost();
    icon = ButtonFactory::getResourceIcon(cost);
    // The amount of the currency whose icon is shown.
    text = ShopPriceText::shownAmount(cost);
  }
  _costLabel =
      std::make_shared<KLabeledIcon>(buttonW(), buttonH(), icon, text, 30, "right", LayerContext::LAYOUT_PADDING);
  _costLabel->addBackground();
  _container->addElementWithDefaultPadding(_costLabel, "right", "bottom");
  // Set in both directions on every rebuild: an item that cannot stack becomes locked once bought,
  // and a lock whose reason has gone is lifted.
  if (reason) {
    disable();
  } else {
    enable();
  }
  setData(_item);
}

void ItemShopView::onItemBought() {
  if (isDisposed() || !_item) return;
  // Null for items that cannot stack, as they have no amount panel.
  if (_inventoryAmountText)
    _inventoryAmountText->setText(UILoca::text("amount", {{"value", std::to_string(stackHeld(*_item))}}));
  rebuildLabel();
}

void ItemShopView::dispose() {
  if (isDisposed()) return;
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener(PurchaseHelper::ITEM_BOUGHT, this);
  // Cleared so that the destructor does not remove the listener a second time.
  _listening = false;
  ShopPanelButton::dispose();
}
