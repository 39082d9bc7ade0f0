#pragma once
#include <functional>
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KButton.h"
#include "ui/KLabeledIcon.h"
#include "ui/KPanel.h"
#include "ui/overlay/car/CarPicture.h"

class CarDefinition;

// One car row of the car list: a press area with the car's picture, the
// selection colour, a disabled look for a car that may not race on the
// track, and a countdown while the car was in maintenance when the row was
// made.
class BigCarSelectButton : public KPanel, public IUpdateable {
 public:
  static constexpr double MAINTENANCE_GRACE_SECONDS = 5;  // added to the server's maintenance end
  static constexpr double DIMMED_ALPHA = 0.4;

  BigCarSelectButton(double width, double height, int index, bool excluded, std::shared_ptr<CarDefinition> car,
                     KButton::Callback onPress);
  ~BigCarSelectButton() override;

  void toggleSelected(bool selected);
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<CarDefinition>& carDefinition() const { return _car; }
  bool excluded() const { return _excluded; }
  bool selected() const { return _selected; }
  const KButtonPtr& pressArea() const { return _press; }
  const std::shared_ptr<KLabeledIcon>& timeLabel() const { return _timeLabel; }
  const std::shared_ptr<CarPicture>& picture() const { return _picture; }

 private:
  void makePressArea(const char* color);
  void onCarDefUpdate();

  double _w, _h;
  int _index;
  bool _excluded;
  bool _selected = false;
  std::shared_ptr<CarDefinition> _car;
  KButton::Callback _onPress;
  KButtonPtr _press;
  std::shared_ptr<CarPicture> _picture;
  std::shared_ptr<KLabeledIcon> _timeLabel;
  bool _registered = false;
};

using BigCarSelectButtonPtr = std::shared_ptr<BigCarSelectButton>;
