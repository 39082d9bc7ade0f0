/*
 * Makes panel backgrounds in two ways: by stretching a named texture of the UI atlas in nine
 * slices, or by drawing a rounded rectangle on the CPU and turning it into a texture. Drawn
 * textures are kept in a static map under a key built from the arguments, so a repeated request
 * gets the same texture back. drawBackgroundPanel can also be called alone and then bypasses that
 * map, which nothing here empties.
 */
#include "ui/BackgroundHelper.h"

#include <cmath>
#include <sstream>

#include "platform/display/VectorCanvas.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/Scale9Image.h"

std::map<std::string, platform::TexturePtr>& BackgroundHelper::cache() {
  static std::map<std::string, platform::TexturePtr> c;
  return c;
}

KPanelPtr BackgroundHelper::create9ScaleBackgroundPanel(double width, double height, const std::string& color) {
  auto* tp = TextureProvider::Instance();
  auto texture = tp->getTexture(AtlasID::UI, color);
  const float s = tp->scaleFactor();
  // The grid is divided by the scale factor: at a factor of 2 the corner of 15 becomes 7.5 and the
  // centre of 2 becomes 1.
  const platform::Rectangle grid{15 / s, 15 / s, 2 / s, 2 / s};
  auto image = std::make_shared<Scale9Image>(texture, grid);
  image->setScaleIfSmaller(true);
  image->setScale(s);
  image->setWidth(static_cast<float>(width));
  image->setHeight(static_cast<float>(height));
  auto panel = std::make_shared<KPanel>(width, height);
  panel->addElement(image, "center", "center");
  return panel;
}

platform::TexturePtr BackgroundHelper::createBackgroundPanelImage(double width, double height, double cornerRadius,
                                                                  std::uint32_t fillColor,
                                                                  const std::vector<std::uint32_t>& outlineColors,
                                                                  double outlineThickness) {
  std::ostringstream key;
  key << width << height << cornerRadius << fillColor;
  for (std::size_t i = 0; i < outlineColors.size(); ++i) key << (i ? "," : "") << outlineColors[i];
  key << outlineThickness;
  auto it = cache().find(key.str());
  if (it != cache().end()) return it->second;

  // Without a texture provider the drawing is made at one pixel per unit.
  const float s = TextureProvider::Instance() ? TextureProvider::Instance()->scaleFactor() : 1.0f;
  auto texture = drawBackgroundPanel(width, height, cornerRadius, fillColor, outlineColors, outlineThickness, s)
                     ->toTexture(s, true);
  cache()[key.str()] = texture;
  return texture;
}

std::unique_ptr<platform::VectorCanvas> BackgroundHelper::drawBackgroundPanel(
    double width, double height, double cornerRadius, std::uint32_t fillColor,
    const std::vector<std::uint32_t>& outlineColors, double outlineThickness, float s) {
  const float t = static_cast<float>(outlineThickness);
  // Leaves room for the outline on both sides and rounds up so no part of a pixel is lost: a width
  // of 101 with an outline of 3 at scale 1.5 gives 160.5, so 161 pixels.
  auto canvas = std::make_unique<platform::VectorCanvas>(static_cast<int>(std::ceil((width + 2 * t) * s)),
                                                         static_cast<int>(std::ceil((height + 2 * t) * s)));
  const float w = static_cast<float>(width * s), h = static_cast<float>(height * s);
  const float r = static_cast<float>(cornerRadius);
  // Because 0 stands for no fill, black written as 0x000000 cannot be asked for as a fill.
  if (fillColor != 0) canvas->fillRoundRect(t, t, w, h, r, fillColor);
  std::vector<platform::GradientStop> stops;
  const std::size_t n = outlineColors.size();
  // Spreads the colours evenly from 0 to 1: three lie at 0, 0.5 and 1. A single colour gets 0,
  // which avoids a division by zero; with none, no outline is drawn.
  for (std::size_t i = 0; i < n; ++i)
    stops.push_back({outlineColors[i], 1, n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0});
  if (!stops.empty()) canvas->strokeRoundRect(t, t, w, h, r, t, stops, 1.6059963267948965f);
  return canvas;
}

// Also resets the pivot, so the object turns round its own origin whatever pivot it had before.
void BackgroundHelper::rotate(platform::DisplayObject& image, double rotation) {
  image.setRotation(static_cast<float>(rotation));
  image.setPivotX(0);
  image.setPivotY(0);
}

void BackgroundHelper::setScale(platform::DisplayObject& image, double newScale) {
  image.setScale(static_cast<float>(newScale));
}
