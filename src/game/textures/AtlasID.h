#pragma once

// The five texture atlases of the game; the values are used as plain texts.
struct AtlasID {
  static constexpr const char* RACING = "ingame";      // race and HUD graphics, buttons, fonts
  static constexpr const char* UI = "gui";             // menu and popup graphics
  static constexpr const char* CARS = "carsingame";    // car graphics and car effects
  static constexpr const char* TUTORIAL = "tutorial";  // pictures of the tutorial steps
  static constexpr const char* MISC = "misc";          // splash screen
};
