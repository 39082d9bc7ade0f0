/*
 * Builds the rescue choice over a dimmed, blurred picture of the item and settles it through one
 * _answer. The rescue button runs its own callback; the give-up button and the back key share
 * giveUp(). Whichever comes first closes the popup, and later ones do nothing.
 */
#include "ui/popup/race/RescuePopup.h"

#include "model/InventoryItem.h"
#include "platform/display/BlurFilter.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/KLabeledIcon.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

RescuePopup::RescuePopup(std::function<void()> giveUp, std::function<void()> rescueCB, const InventoryItem& item)
    : KPopup(UILoca::text("headline.rescueme"), 0, 0, false), _giveUp(std::move(giveUp)) {
  const double w = _fixedWidth, h = _fixedHeight;
  // this-> is needed: the constructor's parameter giveUp hides the method of that name.
  if (auto b = addButton(UILoca::text("button.giveup"), [this](KButton&) { this->giveUp(); })) b->setId(GIVE_UP_ID);
  if (auto b = addButton(UILoca::text("button.rescue"), [this, rescueCB](KButton&) {
        if (_answer.answer(rescueCB)) close();
      }))
    b->setId(RESCUE_ID);
  TextureProvider& tp = *TextureProvider::Instance();
  // An item without an image of its own is drawn with the picture named by its id.
  const std::string picture = item.image().value_or(item.id());
  auto big = tp.getImage(AtlasID::UI, picture);
  ScaleHelper::setWidthAndHeightFromMaxValues(*big, 0.75 * w, 0.75 * h);
  auto blur = std::make_shared<platform::BlurFilter>(4, 4, 0.2f);
  big->setFilter(blur);
  if (auto* image = dynamic_cast<platform::Image*>(big.get())) image->setColor(0x808080);
  addElement(big, "center", "center");
  const std::string count = std::to_string(item.stack());
  // The same picture again, sharp and in front of the blurred one because it is added later; a
  // stack of 3 reads "x3".
  auto label = std::make_shared<KLabeledIcon>(0.3 * w, 0.5 * h, tp.getImage(AtlasID::UI, picture), "x" + count, 40);
  addElement(label, "center", "center");
  _description = TextfieldFactory::getNormalTexfield(w, 0.5 * h);
  // The stack goes in twice: as a number for countText and as text for the amount placeholder.
  _description->setText(UILoca::countText("description.userescueitem", item.stack(), {{"amount", count}}));
  addElement(_description, "center", "bottom");
  _answer.holdBackKey([this] { this->giveUp(); });
}

void RescuePopup::giveUp() {
  if (_answer.answer(_giveUp)) close();
}

void RescuePopup::dispose() {
  _answer.releaseBackKey();
  KPopup::dispose();
}
