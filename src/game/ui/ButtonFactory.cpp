#include "ui/ButtonFactory.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"

platform::ImagePtr ButtonFactory::getResourceIcon(const Resources& cost) {
  const char* name = cost.currencyA > 0 ? "coin_soft" : cost.currencyB > 0 ? "currencyB" : "premiumcoin";
  return TextureProvider::Instance()->getImage(AtlasID::RACING, name);
}

// A price of several currencies shows all of them: the first beside the
// button's icon, the others each named in the player's language.
std::string ButtonFactory::getButtonCost(const Resources& cost) {
  std::string out;
  bool first = true;
  const std::pair<double, const char*> parts[] = {
      {cost.currencyA, nullptr}, {cost.currencyB, "price.currencyB"}, {cost.premium, "price.premium"}};
  for (const auto& [amount, key] : parts) {
    if (amount <= 0) continue;
    const std::string number = UILoca::number(amount, true);
    if (first) out = number;
    else out += " + " + (key ? UILoca::countText(key, amount, {{"value", number}}) : number);
    first = false;
  }
  if (first) return UILoca::number(cost.premium, true);
  return out;
}

std::string ButtonFactory::getPriceInWords(const Resources& cost) {
  std::string out;
  const std::pair<double, const char*> parts[] = {
      {cost.currencyA, "price.currencyA"}, {cost.currencyB, "price.currencyB"}, {cost.premium, "price.premium"}};
  for (const auto& [amount, key] : parts) {
    if (amount <= 0) continue;
    if (!out.empty()) out += " + ";
    out += UILoca::countText(key, amount, {{"value", UILoca::number(amount, false)}});
  }
  return out.empty() ? UILoca::countText("price.premium", 0, {{"value", UILoca::number(0, false)}}) : out;
}

KButtonPtr ButtonFactory::getPurchaseButton(const Resources& cost, const std::string& locaString,
                                            KButton::Callback onPressedCB) {
  const std::string label = UILoca::text(locaString, {{"cost", getButtonCost(cost)}});
  // A long label wraps at its blanks and shrinks to the label's box; the
  // coin is a little smaller than a button's icon, so a price and a word of
  // any language fit beside it.
  return std::make_shared<KButton>(label, 1, std::move(onPressedCB), getResourceIcon(cost), nullptr,
                                   PURCHASE_ICON_SCALE);
}
