#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/IUpdateable.h"
#include "ui/KTextField.h"
#include "ui/popup/KPopup.h"

class CarDefinition;
class CarPicture;
class FunkyBackground;

// A car over a scrolling sky with a message about it, and optionally a
// button to try the car out. Tires turn while it shows; a tap anywhere
// closes it once it has popped in.
class CarMessagePopup : public KPopup, public IUpdateable {
 public:
  CarMessagePopup(const CarDefinition& carDef, const std::string& title, const std::string& description,
                  std::function<void()> showTryCarCB = {});
  ~CarMessagePopup() override;
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<CarPicture>& car() const { return _car; }
  const KTextFieldPtr& description() const { return _description; }

 protected:
  void onTweenFinished() override;

 private:
  std::shared_ptr<FunkyBackground> _sky;
  std::shared_ptr<CarPicture> _car;
  KTextFieldPtr _description;
  bool _registered = false;
  bool _tried = false;
};
