#pragma once
#include <string>

#include "controller/view/IRaceDisplayObject.h"

// A ghost's name label, following its body picture 45 px above it.
class IPlayernameLabel : public IRaceDisplayObject {
 public:
  virtual void follow(IRaceDisplayObject* target) = 0;
  virtual void update(double timedelta) = 0;
  virtual const std::string& text() const = 0;
  virtual void dispose() = 0;
};
