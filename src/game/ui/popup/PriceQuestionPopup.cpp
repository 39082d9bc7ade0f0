#include "ui/popup/PriceQuestionPopup.h"

#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"

PriceQuestionPopup::PriceQuestionPopup(const Resources& price, const std::string& nameKey,
                                       std::function<void()> confirm)
    : MechanicPopup(UILoca::text("popup.pricequestion.title", {{"name", UILoca::text(nameKey)}}),
                    UILoca::text("popup.pricequestion.description", {{"price", ButtonFactory::getPriceInWords(price)}}),
                    true) {
  _buy = ButtonFactory::getPurchaseButton(price, "button.buycost", [this, confirm = std::move(confirm)](KButton&) {
    if (_confirmed) return;  // a second tap while the popup closes buys nothing more
    _confirmed = true;
    if (confirm) confirm();
    close();
  });
  _buy->setId(BUY_ID);
  addCustomButton(_buy);
}
