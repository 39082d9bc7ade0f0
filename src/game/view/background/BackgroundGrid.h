#pragma once
#include <memory>

#include "camera/ICamLayerContent.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/TiledImage.h"
#include "ui/KPanel.h"

// A tiled grid laid almost flat like a floor running into the distance
// (turned -0.49 pi about its horizontal axis, drawn in perspective). The
// camera's x assignments scroll its tiles; its y assignments move the floor,
// which never rises above its start and sinks at most MAX_Y_DIFF below it.
class BackgroundGrid : public KPanel, public ICamLayerContent {
 public:
  static constexpr double MAX_Y_DIFF = 100;
  static constexpr double TILT = -1.5393804002589986;  // rad, -0.49 pi
  // The floor's far edge, as a share of the height.
  static constexpr double HORIZON = 0.7;
  // How far past the panel's bottom the floor's near edge reaches, in points.
  static constexpr double NEAR_MARGIN = 40;

  BackgroundGrid(double width, double height);

  double camX() const override { return x(); }
  void setCamX(double v) override;
  double camY() const override { return y(); }
  void setCamY(double v) override;
  double camPivotX() const override { return pivotX(); }
  void setCamPivotX(double) override {}
  double camPivotY() const override { return pivotY(); }
  void setCamPivotY(double) override {}
  void setCamScale(double) override {}
  double floorY() const { return _floor->y(); }
  double lowestFloorY() const { return _lowestY; }
  platform::TiledImage* floorImage() const { return _grid.get(); }

 private:
  std::shared_ptr<platform::TiledImage> _grid;
  std::shared_ptr<platform::Sprite3D> _floor = std::make_shared<platform::Sprite3D>();
  platform::Rectangle _rect;
  double _lowestY = 0;
};
