/*
 * Lays out a pooled face clip at the left and a left-aligned white text beside it. The constructor
 * fits the face first, because the text gets the width that remains. On dispose the face returns
 * to its pool, and then the base dispose runs.
 */
#include "ui/popup/MechanicPopup.h"

#include "context/LayerContext.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/animation/MechanicFace.h"

MechanicPopup::MechanicPopup(const std::string& title, const std::string& description, bool showCloseButton)
    : KPopup(title, 0, 0, showCloseButton) {
  const double w = _fixedWidth, h = _fixedHeight;
  auto& pools = ObjectPoolProvider::Instance();
  // The warm-up makes the pool; a popup shown before it still gets a face.
  if (!pools.hasPool(ObjectPoolID::MECHANIC_FACE))
    pools.createNewPool<MechanicFace>(ObjectPoolID::MECHANIC_FACE, false);
  _face = pools.getNextObjectFromPoolAs<MechanicFace>(ObjectPoolID::MECHANIC_FACE);

  double faceWidth = 0;
  if (_face) {
    ScaleHelper::setWidthAndHeightFromMaxValues(*_face, 0.33 * w, 0.7 * h);
    addElement(_face, "left", "center");
    faceWidth = _face->width();
  }

  // With w 700, a face 200 wide and a double padding of 20, the text gets 480. The floor of 1
  // below keeps the field's width positive on a very narrow popup.
  const double textWidth = w - faceWidth - LayerContext::LAYOUT_PADDING_X2;
  _description = TextfieldFactory::getWhiteTexfield(textWidth > 1 ? textWidth : 1, 0.5 * h, DESCRIPTION_FONT_SIZE);
  _description->setHAlign(platform::HAlign::Left);
  _description->setText(description);
  if (_face) addElementNextToElement(_description, *_face, "right", "center");
  else addElement(_description, "right", "center");
}

void MechanicPopup::dispose() {
  // The face goes back to its pool (clips are never disposed).
  if (_face && !_faceReleased) {
    // This method can run twice, as it has no isDisposed test of its own. Without the flag the
    // same face would be freed to the pool again.
    _faceReleased = true;
    _face->removeFromParent();
    ObjectPoolProvider::Instance().freeObjectFromPool(_face.get());
  }
  KPopup::dispose();
}
