#pragma once
#include "ui/KButton.h"
#include "ui/KPanel.h"

// One entry of the shop list: a big button whose face is a dark panel of
// the entry's size; subclasses put their content into _container.
class ShopPanelButton : public KButton {
 public:
  ShopPanelButton(double width, double height, Callback onPressedCB);
  const KPanelPtr& container() const { return _container; }

 protected:
  ShopPanelButton(KPanelPtr face, Callback onPressedCB);
  KPanelPtr _container;
};
