#pragma once

// The five texture atlases.
struct AtlasID {
  static constexpr const char* RACING = "ingame";  // race and HUD graphics, fonts, track surfaces
  static constexpr const char* UI = "gui";         // menus and popups
  static constexpr const char* CARS = "carsingame";
  static constexpr const char* TUTORIAL = "tutorial";
  static constexpr const char* MISC = "misc";      // splash screen
  static constexpr const char* ALL[] = {RACING, UI, CARS, TUTORIAL, MISC};
};
