#pragma once
#include <memory>
#include <string>

#include "controller/view/IRaceDisplayObject.h"
#include "model/physics/IBodyDisplayObject.h"

class CarDefinition;

// A picture that mirrors a body (or a ghost's recorded body).
class IRaceBodyView : public IRaceDisplayObject, public IBodyDisplayObject {};

// A ghost's name label, following its body picture 45 px above it.
class IPlayernameLabel : public IRaceDisplayObject {
 public:
  virtual void follow(IRaceDisplayObject* target) = 0;
  virtual void update(double timedelta) = 0;
  virtual const std::string& text() const = 0;
  virtual void dispose() = 0;
};

// Makes the race's pictures: a car's body and wheel pictures (with the
// body's jet inside) and name labels.
class IRaceViewFactory {
 public:
  virtual ~IRaceViewFactory() = default;
  virtual std::shared_ptr<IRaceBodyView> carGraphic(const CarDefinition& def) = 0;
  virtual std::shared_ptr<IRaceBodyView> tireGraphic(const CarDefinition& def, double sizePx) = 0;
  virtual std::shared_ptr<IPlayernameLabel> playernameLabel(const std::string& text) = 0;
};
