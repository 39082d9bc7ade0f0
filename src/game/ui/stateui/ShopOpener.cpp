/*
 * Writes one log line with the tab name it is given.
 */
#include "ui/stateui/ShopOpener.h"

#include "core/logging/Logger.h"

void ShopOpener::open(const std::string& tab) { Logger::Log("shop: the shop overlay is not in this build yet; tab " + tab); }
