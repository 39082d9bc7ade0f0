/*
 * Draws the level number centred over a star picture scaled to fit the given box. Picture and text
 * are kept as members until dispose() drops them, and from then on setLevel() has no effect.
 */
#include "ui/hud/PlayerLevelStar.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"

PlayerLevelStar::PlayerLevelStar(double width, double height, int level) : KPanel(width, height) {
  _star = TextureProvider::Instance()->getImage(AtlasID::RACING, "xp");
  ScaleHelper::setWidthAndHeightFromMaxValues(*_star, width, height);
  addElement(_star, "center", "center");
  // Added after the star so that the number is drawn above it.
  _text = TextfieldFactory::getBlackTexfield(width, height, 20);
  _text->setTouchable(false);
  addElement(_text, "center", "center");
  setLevel(level);
}

void PlayerLevelStar::setLevel(int level) {
  if (_text) _text->setText(std::to_string(level));
}

void PlayerLevelStar::dispose() {
  KPanel::dispose();
  _star.reset();
  _text.reset();
}
