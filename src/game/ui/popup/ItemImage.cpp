/*
 * Builds an item's picture from two views of the same item, laid over each other in the centre of
 * the panel, and can add a caption panel at the bottom. The caption's width follows the front
 * picture, which the constructor has already scaled.
 */
#include "ui/popup/ItemImage.h"

#include "context/LayerContext.h"
#include "core/utils/InventoryItemHelper.h"
#include "platform/display/BlurFilter.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

ItemImage::ItemImage(double width, double height, const InventoryItem& item) : KPanel(width, height) {
  // Two separate views are needed, since each gets its own size, alpha and filter and takes its
  // own place in the panel.
  _back = InventoryItemHelper::getItemView(item);
  _front = InventoryItemHelper::getItemView(item);
  if (_back) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*_back, width, height);
    _back->setAlpha(0.5f);
    _back->setFilter(std::make_shared<platform::BlurFilter>(4.0f, 4.0f, 0.2f));
    addElement(_back, "center", "center");
  }
  if (_front) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*_front, 0.5 * width, 0.5 * height);
    addElement(_front, "center", "center");
  }
}

void ItemImage::addNameAndStack(const InventoryItem& item, int stack) {
  // Without a front picture the width it would have had at most, half the panel, is used. The
  // caption is half as wide again as the picture.
  const double pictureW = _front ? _front->width() : 0.5 * _fixedWidth;
  const double h = LayerContext::Instance() ? LayerContext::Instance()->getButtonHeight() : UILayout::getButtonHeight();
  auto panel = BackgroundHelper::create9ScaleUIBackgroundPanel(1.5 * pictureW, h);
  _text = TextfieldFactory::getNormalTexfield(1.5 * pictureW, h);
  _text->setText(UILoca::text("item.headline." + item.id()) + "\n" +
                 UILoca::text("amount", {{"value", std::to_string(stack)}}));
  panel->addElement(_text, "center", "center");
  addElement(panel, "center", "bottom");
}

void ItemImage::dispose() {
  if (isDisposed()) return;
  // Pooled views go back to their pool through the panel's disposal; a blur
  // stays with the picture only while it is shown.
  if (_back && _back->filter()) _back->setFilter(nullptr);
  KPanel::dispose();
}
