#pragma once
#include <memory>
#include <string>

#include "ui/KTextField.h"
#include "ui/popup/KPopup.h"

class MechanicFace;

// A popup with the mechanic's face at the left and a text beside it; the
// base of the popups in which the mechanic tells the player something.
// Both texts come already localised.
class MechanicPopup : public KPopup {
 public:
  static constexpr double DESCRIPTION_FONT_SIZE = 24;

  MechanicPopup(const std::string& title, const std::string& description, bool showCloseButton = true);
  void dispose() override;

  const std::shared_ptr<MechanicFace>& face() const { return _face; }
  const KTextFieldPtr& description() const { return _description; }

 protected:
  KTextFieldPtr _description;

 private:
  std::shared_ptr<MechanicFace> _face;
  bool _faceReleased = false;
};
