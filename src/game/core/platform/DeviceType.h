#pragma once
#include <string>

// The three platform flags the game branches on, from the first three
// letters of the operating-system name, lower-cased: "win" (the desktop
// development client), "lin" (Android reports itself as Linux), "iph".
// Any other name sets none of them.
class DeviceType {
 public:
  static void init();                                     // from the platform's OS name
  static void initFromOsName(const std::string& osName);  // tests
  static bool isWindows() { return _isWindows; }
  static bool isAndroid() { return _isAndroid; }
  static bool isIPhone() { return _isIPhone; }

 private:
  static inline bool _isWindows = false;
  static inline bool _isAndroid = false;
  static inline bool _isIPhone = false;
};
