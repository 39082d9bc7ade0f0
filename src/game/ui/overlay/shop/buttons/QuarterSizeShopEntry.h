#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/Resources.h"
#include "ui/KLabeledIcon.h"
#include "ui/KTextField.h"
#include "ui/overlay/shop/buttons/ShopPanelButton.h"

// A shop entry with a title at the top, pictures in the middle and either a
// bottom text or a price tag at the bottom.
class QuarterSizeShopEntry : public ShopPanelButton {
 public:
  QuarterSizeShopEntry(double width, double height, Callback onPressedCB);

  const KTextFieldPtr& title() const { return _title; }
  const KTextFieldPtr& bottom() const { return _bottom; }
  const std::shared_ptr<KLabeledIcon>& priceTag() const { return _priceTag; }
  const KPanelPtr& imageContainer() const { return _imageContainer; }

 protected:
  // With a price the tag shows the first non-zero currency's icon and that
  // currency's amount (no number for an all-zero price) and the bottom text
  // hides; without one the bottom text shows.
  void init(const std::string& title, const std::string& bottom, const std::optional<Resources>& resourceCost);

  KTextFieldPtr _title, _bottom;
  KPanelPtr _imageContainer;
  std::shared_ptr<KLabeledIcon> _priceTag;
};
