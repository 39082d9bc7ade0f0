#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "ui/KPanel.h"

namespace platform {
class VectorCanvas;
}

// The standard panel backgrounds (nine-slice "gui" textures with 15-pixel
// corners and a 2-pixel stretched centre) and cached rounded-rectangle
// outline textures.
class BackgroundHelper {
 public:
  static constexpr const char* COLOR_BLUE = "panelblue";
  static constexpr const char* COLOR_BLACK = "panelblack";
  static constexpr const char* COLOR_YELLOW = "panelyellow";
  static constexpr const char* COLOR_ORANGE = "panelyellow";

  static KPanelPtr create9ScaleBackgroundPanel(double width, double height, const std::string& color = COLOR_BLUE);
  static KPanelPtr create9ScaleUIBackgroundPanel(double width, double height) {
    return create9ScaleBackgroundPanel(width, height, COLOR_BLACK);
  }
  static KPanelPtr create9ScaleFramingBackgroundPanel(double width, double height) {
    return create9ScaleBackgroundPanel(width, height, COLOR_BLUE);
  }
  // A rounded rectangle (fillColor 0 = no fill) with a top-to-bottom
  // gradient outline, drawn once per set of arguments.
  static platform::TexturePtr createBackgroundPanelImage(double width, double height, double cornerRadius,
                                                         std::uint32_t fillColor,
                                                         const std::vector<std::uint32_t>& outlineColors,
                                                         double outlineThickness = 1);
  // That drawing itself, on the CPU, at `scale` pixels per stage unit.
  static std::unique_ptr<platform::VectorCanvas> drawBackgroundPanel(double width, double height, double cornerRadius,
                                                                     std::uint32_t fillColor,
                                                                     const std::vector<std::uint32_t>& outlineColors,
                                                                     double outlineThickness, float scale);
  static void rotate(platform::DisplayObject& image, double rotation);
  static void setScale(platform::DisplayObject& image, double newScale);
  static std::size_t outlineCacheSize() { return cache().size(); }

 private:
  static std::map<std::string, platform::TexturePtr>& cache();
};
