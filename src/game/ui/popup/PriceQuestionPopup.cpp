#include "ui/popup/PriceQuestionPopup.h"

#include "ui/ButtonFactory.h"
#include "ui/UIHooks.h"

PriceQuestionPopup::PriceQuestionPopup(const Resources& price, const std::string& nameKey,
                                       std::function<void()> confirm)
    : MechanicPopup(UILoca::text("popup.pricequestion.title", {{"name", UILoca::text(nameKey)}}),
                    UILoca::text("popup.pricequestion.description", {{"price", ButtonFactory::getPriceInWords(price)}}),
                    true) {
  // The whole price stands in the text above; the button only says buy.
  _buy = addButton(UILoca::text("button.buy"), [this, confirm = std::move(confirm)](KButton&) {
    if (_confirmed) return;  // a second tap while the popup closes buys nothing more
    _confirmed = true;
    if (confirm) confirm();
    close();
  });
  if (_buy) _buy->setId(BUY_ID);
}
