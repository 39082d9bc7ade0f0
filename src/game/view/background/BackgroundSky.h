#pragma once
#include <memory>

#include "camera/ICamLayerContent.h"
#include "platform/display/TiledImage.h"
#include "ui/KPanel.h"

// The sky behind a race, with a dark mask over it: one band of tiles, side
// by side, from the top of the window down past the grid's horizon (the
// grid's floor covers the rest), so the picture's light lower edge meets the
// floor. The camera's x assignments scroll the tiles sideways; its y
// assignments move the band, which sinks with the floor at most
// FLOOR_TRAVEL below its start and never rises above it. The panel stays put.
class BackgroundSky : public KPanel, public ICamLayerContent {
 public:
  // Where the grid's floor begins, as a share of the height (the horizon).
  static constexpr double HORIZON = 0.7;
  // How far the band may sink, in points: as far as the grid's floor does.
  static constexpr double FLOOR_TRAVEL = 100;

  BackgroundSky(double width, double height);

  double camX() const override { return x(); }
  void setCamX(double v) override;
  double camY() const override { return y(); }
  void setCamY(double v) override;
  double camPivotX() const override { return pivotX(); }
  void setCamPivotX(double) override {}
  double camPivotY() const override { return pivotY(); }
  void setCamPivotY(double) override {}
  void setCamScale(double) override {}
  const platform::Rectangle& tileRect() const { return _rect; }
  // The band's top in the panel: from -FLOOR_TRAVEL (start) to 0.
  double bandY() const { return _sky ? _sky->y() : 0.0; }
  platform::TiledImage* band() const { return _sky.get(); }

 private:
  std::shared_ptr<platform::TiledImage> _sky;
  platform::Rectangle _rect;
};
