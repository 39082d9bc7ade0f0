#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The name this build reports as its operating system. The desktop build is
// the development client: its name begins with "Windows" so that the game
// treats it as the development platform. Device builds report what their
// runtime would: "Linux" on Android, "iPhone OS" on iOS.
#if defined(__ANDROID__)
inline constexpr std::string_view kOsName = "Linux";
#elif defined(KESTRUN_IOS)
inline constexpr std::string_view kOsName = "iPhone OS";
#else
inline constexpr std::string_view kOsName = "Windows (desktop development client)";
#endif

struct MemoryStats {
  std::uint64_t residentBytes = 0;  // physical memory in use
  std::uint64_t virtualBytes = 0;   // address space reserved
};

// Facts about the device and the launch. Game thread only.
class Device {
 public:
  static std::string osName() { return std::string(kOsName); }

  // The device's language code ("de", "en", "pt-BR" stays "pt"): from
  // LC_ALL, LC_MESSAGES or LANG, in that order. "" when none is set or the
  // value is not a plain code (letters, digits, '-', '_', at most 16).
  static std::string language();
  static std::string languageFromLocale(std::string_view localeValue);
  // A language given on the command line wins over the environment; "" clears it.
  static void setLanguageOverride(const std::string& code);

  // Set by the frame loop from the window (pixels); 0 until then.
  static void setScreenResolution(int width, int height);
  static int screenWidth();
  static int screenHeight();

  static constexpr int frameRate() { return 60; }

  static void setLaunchArguments(std::vector<std::string> args);
  static const std::vector<std::string>& launchArguments();

  // Opens the app's page of the system settings so the player can grant a
  // permission. The desktop has none: it writes a log line.
  static void openAppSettings();

  // The process's memory use (from /proc/self/statm); zeros when unknown.
  static MemoryStats memory();
};

}  // namespace platform
