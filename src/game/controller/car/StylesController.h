#pragma once
#include <memory>

#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "core/IUpdateable.h"
#include "model/StylesModel.h"

// Counts the race's tricks and pickups from the bus into the styles record
// that the finish sends: flips, airtimes, landings, destroyed resource
// buildings and collected items by id.
class StylesController : public IUpdateable {
 public:
  explicit StylesController(const RaceServices& services);
  void update(double) override {}
  void dispose();

  const std::shared_ptr<StylesModel>& styles() const { return _styles; }

 private:
  RaceListeners _listeners;
  std::shared_ptr<StylesModel> _styles;
};
