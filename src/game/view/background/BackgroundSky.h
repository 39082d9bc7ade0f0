#pragma once
#include <memory>

#include "camera/ICamLayerContent.h"
#include "platform/display/TiledImage.h"
#include "ui/KPanel.h"

// The tiled sky behind a race, with a dark mask over it. The camera's every
// assignment to x or y scrolls the tiles by that much; the panel stays put.
class BackgroundSky : public KPanel, public ICamLayerContent {
 public:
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

 private:
  std::shared_ptr<platform::TiledImage> _sky;
  platform::Rectangle _rect;
};
