/*
 * Builds one of two popups from a price and the energy needed to fill it up. With the fill-up
 * affordable, the button shows the total energy and runs the caller's callback, which has to do
 * the purchase itself; otherwise the button leads to the shop. build does the layout for both
 * constructors and depends on the price, fill-up and flag being set before it runs.
 */
#include "ui/popup/InvoicePopup.h"

#include <cmath>

#include "context/LayerContext.h"
#include "helper/PurchaseHelper.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ButtonFactory.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/overlay/shop/ShopOverlay.h"
#include "ui/overlay/shop/TabBarView.h"

namespace {
// Rounds up to a whole number, but takes off a tiny amount first so that floating-point noise adds
// no unit: 12.0000000001 stays 12, while 12.2 becomes 13.
std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(std::ceil(v - 1e-9))); }
}  // namespace

// A width and height of 0 make KPopup use its default size.
InvoicePopup::InvoicePopup(const Resources& price, double fillUpPremium, bool canFillUp, std::function<void()> onOK)
    : KPopup(UILoca::text(canFillUp ? "description.notenoughcash" : "description.notenoughcashandpremium"), 0, 0, true),
      _price(price),
      _fillUp(std::ceil(fillUpPremium - 1e-9)),
      _canFillUp(canFillUp) {
  build(std::move(onOK));
}

InvoicePopup::InvoicePopup(const Resources& price, std::function<void()> onOK)
    : InvoicePopup(price, PurchaseHelper::getFillUpPremium(price),
                   PurchaseHelper::canAffordWithFillingUpWithPremium(price), std::move(onOK)) {}

void InvoicePopup::build(std::function<void()> onOK) {
  const double w = _fixedWidth, h = _fixedHeight;
  // The price's own energy cannot be filled up, so with the fill-up offered
  // it is held in full and both are paid.
  _total = _fillUp + (_canFillUp ? std::ceil(_price.premium - 1e-9) : 0);
  if (TextureProvider* textures = TextureProvider::Instance()) {
    auto coin = textures->getImage(AtlasID::RACING, "premiumcoin");
    ScaleHelper::setWidthAndHeightFromMaxValues(*coin, 0.4 * w, 0.5 * h);
    addElement(coin, "center", "center", 0, -0.15 * coin->height());
  }
  const std::string energy = wholeNumber(_fillUp);
  if (_canFillUp) {
    _action = ButtonFactory::getPurchaseButton(Resources(0, 0, _total), "button.buycost",
                                               [this, onOK = std::move(onOK)](KButton&) {
                                                 // A second tap must not run the purchase again, so
                                                 // the flag is set before the callback.
                                                 if (_acted) return;
                                                 _acted = true;
                                                 if (onOK) onOK();
                                                 close();
                                               });
    addCustomButton(_action);
  } else {
    _action = addButton(UILoca::text("button.buy"), [this](KButton&) {
      if (_acted) return;
      _acted = true;
      openShopEnergyTab();
      close();
    });
  }
  _description = TextfieldFactory::getNormalTexfield(0.9 * w, 0.2 * h);
  // The text names what the button spends: a price with energy of its own
  // spends that too, beside the fill-up.
  const bool ownEnergy = _canFillUp && _total > _fillUp;
  _description->setText(
      UILoca::text(ownEnergy    ? "description.fillupwithenergyandprice"
                   : _canFillUp ? "description.fillupwithenergy"
                                : "description.missingcashnotenoughenergygoshop",
                   {{"energy", energy}, {"price", wholeNumber(_total - _fillUp)}, {"total", wholeNumber(_total)}}));
  // Must come after the button was added: getButtonHeight is 0 while there is none, and the text
  // would then not be kept clear of the button.
  addElement(_description, "center", "bottom", 0, -1.15 * getButtonHeight());
}

void InvoicePopup::openShopEnergyTab() {
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  auto shop = std::dynamic_pointer_cast<ShopOverlay>(layers->getCurrentOverlay());
  // An overlay without a parent is no longer shown, so a new shop is opened instead of switching
  // that one.
  if (shop && shop->parent()) {
    shop->tabBar()->switchContent(ShopOverlay::STATE_PREM);
    return;
  }
  layers->showOverlay(std::make_shared<ShopOverlay>(ShopOverlay::STATE_PREM));
}
