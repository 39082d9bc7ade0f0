/*
 * Looks the bought item up in the catalogue by its id and shows the catalogue entry's picture,
 * while the stack comes from the purchase. A tap anywhere closes the popup.
 */
#include "ui/popup/ItemBoughtPopup.h"

#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "model/ItemCollection.h"
#include "ui/UIHooks.h"
#include "ui/popup/ItemImage.h"

ItemBoughtPopup::ItemBoughtPopup(const SimpleItem& item)
    : KPopup(UILoca::text("popup.itembought.headline"),
             WIDTH * (LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : UILayout::WINDOW_WIDTH),
             HEIGHT * (LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : UILayout::WINDOW_HEIGHT), true) {
  GameContext* ctx = GameContext::Instance();
  auto catalogueItem = ctx && ctx->availableItems() ? ctx->availableItems()->getItemById(item.id()) : nullptr;
  if (catalogueItem) {
    _image = std::make_shared<ItemImage>(0.6 * _fixedWidth, 0.8 * _fixedHeight, *catalogueItem);
    _image->addNameAndStack(*catalogueItem, item.stack());
    addElement(_image, "center", "center");
  } else {
    // An unknown id still gives a popup that can be closed, with its headline but no picture, so
    // image() is then null.
    Logger::LogWarning("item bought popup: no catalogue item " + item.id());
  }
  initFullscreenClose();
}
