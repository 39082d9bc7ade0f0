#pragma once
#include <string>

// The few device facts the core reads, in one place so that they come from
// the platform's device helper.
namespace DeviceInfo {
std::string osName();
std::string language();  // "" when unknown
}  // namespace DeviceInfo
