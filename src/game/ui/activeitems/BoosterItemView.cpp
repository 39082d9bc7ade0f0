/*
 * Shows one item as a button with a stock badge and works on a clone of the item it is given. A
 * tap takes one from the clone's stock, refreshes the label through update() and then sends two
 * events on the global bus. Code that changes the stock through item() has to call update()
 * itself, as BoosterTriggerView does after a rescue.
 */
#include "ui/activeitems/BoosterItemView.h"

#include "core/GlobalEventDispatcher.h"
#include "model/InventoryItem.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

BoosterItemView::BoosterItemView(double width, double height, const InventoryItem& item)
    : KPanel(width, height), _item(item.clone()) {
  TextureProvider& tp = *TextureProvider::Instance();
  _item->setStack(item.stack());
  auto face = BackgroundHelper::create9ScaleBackgroundPanel(width, height);
  auto icon = tp.getImage(AtlasID::RACING, _item->image().value_or(_item->id()));
  _button = std::make_shared<KButton>(
      "", 0xFFFFFF, [this](KButton&) { onTap(); }, icon, face);
  _button->setId("booster." + _item->id());
  addElement(_button, "left", "top");
  if (!_item->activateByPlayer()) _button->disable();
  auto badge = tp.getImage(AtlasID::UI, "blankbadge");
  badge->setScale(1.5f);
  // The badge lies over the button's corner, so it must let taps through to it.
  badge->setTouchable(false);
  // A quarter of the badge hangs over the edge: 40 wide on a panel of 100, it starts at 70 and
  // ends at 110.
  badge->setX(static_cast<float>(width - 0.75 * badge->width()));
  badge->setY(static_cast<float>(height - 0.75 * badge->height()));
  addChild(badge);
  _count = TextfieldFactory::getSmallTexfield(2 * badge->width(), 2 * badge->height());
  // The field is twice the badge's size and shares its centre, so with that badge it starts at 50
  // and ends at 130.
  _count->setX(badge->x() + badge->width() / 2 - _count->width() / 2);
  _count->setY(badge->y() + badge->height() / 2 - _count->height() / 2);
  addChild(_count);
  update();
}

void BoosterItemView::update() {
  if (!_item) return;
  _count->setText(UILoca::text("amount", {{"value", std::to_string(_item->stack())}}));
  if (_item->stack() <= 0) _button->disable();
}

void BoosterItemView::onTap() {
  if (!_item || _item->stack() <= 0) return;
  _item->setStack(_item->stack() - 1);
  // Label and button are brought up to date before the events go out; a tap on the last one
  // disables the button first.
  update();
  _collect.item = _item;
  _collect.emitterHook = _button;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.dispatchEventWith("gadgetcollected", false, _collect);
  bus.dispatchEventWith("sagcoll", false, _item);
}

void BoosterItemView::dispose() {
  // The collect data holds references to the item and the button, so clearing it lets go of both.
  _collect = {};
  _button.reset();
  _count.reset();
  KPanel::dispose();
}
