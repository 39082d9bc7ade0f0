/*
 * Connects a car model to views that only store state. Old tire adapters are cleared first so the
 * new ones match axle order; axles get raw wheel pointers, while `wheels` shares ownership.
 */
#include "controller/view/null/NullCarView.h"

#include "model/car/CarModel.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"

NullCarView::NullCarView(CarModel& carModel) {
  carModel.setBodyAdapter(std::make_shared<BodyToDisplayObjectAdapter>(body, "b"));
  carModel.clearTireAdapters();
  for (auto& axle : carModel.axleDatas()) {
    auto wheel = std::make_shared<NullRaceDisplayObject>();
    wheels.push_back(wheel);
    carModel.tireAdapters().push_back(std::make_shared<BodyToDisplayObjectAdapter>(wheel, axle.id()));
    axle.setTireView(wheel.get());
  }
  carModel.setCarView(this);
}
