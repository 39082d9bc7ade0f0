/*
 * Draws one wrench per race between two maintenances, lit for those still left, and fits the row
 * into the panel. Everything happens in the constructor, so a changed car needs a new panel.
 */
#include "ui/stateui/CarMaintenanceView.h"

#include "model/car/CarDefinition.h"
#include "platform/display/Sprite.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"

CarMaintenanceView::CarMaintenanceView(double width, double height, const CarDefinition& car) : KPanel(width, height) {
  addElementPX(BackgroundHelper::create9ScaleBackgroundPanel(width, height, BackgroundHelper::COLOR_BLACK), 0, 0);
  auto row = std::make_shared<platform::Sprite>();
  float x = 0;
  for (int i = 0; i < car.maxRacesUntilMaintenance(); ++i) {
    // With 5 races at most and 3 left, wrenches 0 to 2 are lit and 3 and 4 are not.
    const bool lit = i < car.raceLeftUntilMaintenance();
    auto wrench =
        TextureProvider::Instance()->getImage(AtlasID::UI, lit ? "maintenenace_active" : "maintenenace_inactive");
    wrench->setX(x);
    x += wrench->width();
    row->addChild(wrench);
    _lit += lit;
    ++_count;
  }
  // An empty row has no width to scale from, so only the background is shown.
  if (_count > 0) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*row, 0.8 * width, 0.8 * height);
    addElement(row, "center", "center");
  }
  setTouchable(false);
}
