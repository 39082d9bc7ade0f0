#pragma once
#include <functional>
#include <string>

#include "model/Resources.h"
#include "ui/popup/MechanicPopup.h"

// The question before a purchase whose price holds more than one currency:
// the shop's card shows one of them, so the whole price is said here
// ("12,000 coins + 50 energy") before anything is charged. The buy button
// confirms once; closing it any other way buys nothing.
class PriceQuestionPopup : public MechanicPopup {
 public:
  static constexpr const char* BUY_ID = "pricequestion.buy";

  // nameKey: the text key of what is bought.
  PriceQuestionPopup(const Resources& price, const std::string& nameKey, std::function<void()> confirm);

  const KButtonPtr& buyButton() const { return _buy; }

 private:
  KButtonPtr _buy;
  bool _confirmed = false;
};
