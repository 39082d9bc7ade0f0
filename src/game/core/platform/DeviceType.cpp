/*
 * Rewrites all three flags on each call, so an earlier result never lingers: "Linux" becomes "lin"
 * and sets only _isAndroid.
 */
#include "core/platform/DeviceType.h"

#include <algorithm>
#include <cctype>

#include "core/platform/DeviceInfo.h"

void DeviceType::init() { initFromOsName(DeviceInfo::osName()); }

void DeviceType::initFromOsName(const std::string& osName) {
  // A name shorter than three letters is taken whole and matches none of the prefixes.
  std::string prefix = osName.substr(0, 3);
  std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  _isWindows = prefix == "win";
  _isAndroid = prefix == "lin";
  _isIPhone = prefix == "iph";
}
