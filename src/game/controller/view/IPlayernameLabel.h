#pragma once
#include <string>

#include "controller/view/IRaceDisplayObject.h"
#include "platform/display/Rectangle.h"

// A ghost's name label, following its body picture 45 px above it.
class IPlayernameLabel : public IRaceDisplayObject {
 public:
  virtual void follow(IRaceDisplayObject* target) = 0;
  virtual void update(double timedelta) = 0;
  virtual const std::string& text() const = 0;
  // Pushes the label back inside the rectangle (stage units) so that it
  // stays readable when its ghost is off the screen.
  virtual void clampToGlobalRectangle(const platform::Rectangle& rect) = 0;
  // The label's box on the screen (stage units), and a move by a shift
  // given there: the race keeps two labels from covering each other.
  virtual platform::Rectangle screenBox() const = 0;
  virtual void shiftOnScreen(float dx, float dy) = 0;
  virtual void dispose() = 0;
};
