/*
 * Asks the platform's device helper anew on each call; nothing is cached here.
 */
#include "core/platform/DeviceInfo.h"

#include "platform/device/Device.h"

namespace DeviceInfo {

std::string osName() { return platform::Device::osName(); }

std::string language() { return platform::Device::language(); }

}  // namespace DeviceInfo
