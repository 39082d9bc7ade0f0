#include "ui/stateui/ShopOpener.h"

#include "ui/overlay/shop/ShopOverlay.h"

void ShopOpener::open(const std::string& tab) { ShopOverlay::open(tab); }
