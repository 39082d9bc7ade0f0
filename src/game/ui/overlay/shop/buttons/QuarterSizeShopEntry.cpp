/*
 * Builds a shop entry in two steps. The constructor lays out the title, the picture panel, the
 * bottom text and the price tag as fractions of the entry's size, with the last two sharing the
 * same spot at the bottom. init then fills in the texts and shows one of these two while hiding
 * the other, so a subclass has to call it before the entry is shown.
 */
#include "ui/overlay/shop/buttons/QuarterSizeShopEntry.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ButtonFactory.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/overlay/shop/buttons/ShopPriceText.h"

QuarterSizeShopEntry::QuarterSizeShopEntry(double width, double height, Callback onPressedCB)
    : ShopPanelButton(width, height, std::move(onPressedCB)) {
  _title = TextfieldFactory::getNormalTexfield(width, 0.33 * height);
  _container->addElement(_title, "center", "top");
  _bottom = TextfieldFactory::getSmallTexfield(width, 0.23 * height);
  _container->addElementWithDefaultPadding(_bottom, "center", "bottom");
  _imageContainer = std::make_shared<KPanel>(width, height);
  _container->addElement(_imageContainer, "center", "center");
  // Stays null without a texture provider; the tag is then built without a picture until init sets
  // one.
  platform::DisplayObjectPtr icon;
  if (TextureProvider* textures = TextureProvider::Instance())
    icon = textures->getImage(AtlasID::RACING, "premiumcoin");
  _priceTag = std::make_shared<KLabeledIcon>(0.3 * width, 0.2 * height, icon, "");
  _container->addElementWithDefaultPadding(_priceTag, "center", "bottom");
}

void QuarterSizeShopEntry::init(const std::string& title, const std::string& bottom,
                                const std::optional<Resources>& resourceCost) {
  _title->setText(title);
  _bottom->setText(bottom);
  // The presence of a price decides here, not its value, so an all-zero price still hides the
  // bottom text.
  if (resourceCost) {
    _bottom->setVisible(false);
    _priceTag->setVisible(true);
    _priceTag->setIcon(ButtonFactory::getResourceIcon(*resourceCost), 0);
    _priceTag->setText(ShopPriceText::shownAmount(*resourceCost));
  } else {
    _bottom->setVisible(true);
    _priceTag->setVisible(false);
  }
}
