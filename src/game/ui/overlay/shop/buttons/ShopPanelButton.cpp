/*
 * Makes one background panel and uses it both as the button's face and as _container, so content
 * added there appears on the button.
 */
#include "ui/overlay/shop/buttons/ShopPanelButton.h"

#include "ui/BackgroundHelper.h"

ShopPanelButton::ShopPanelButton(double width, double height, Callback onPressedCB)
    : ShopPanelButton(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), std::move(onPressedCB)) {}

// The base is initialised before the member, so face is moved from after KButton has received it.
ShopPanelButton::ShopPanelButton(KPanelPtr face, Callback onPressedCB)
    : KButton("", 0, std::move(onPressedCB), nullptr, face), _container(std::move(face)) {}
