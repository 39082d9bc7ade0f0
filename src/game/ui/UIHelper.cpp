/*
 * Puts a separator picture from the UI atlas under a given element of a panel; a container 500
 * wide gets a line of 460.
 */
#include "ui/UIHelper.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/KPanel.h"

platform::DisplayObjectPtr UIHelper::addSeperator(KPanel& container, const platform::DisplayObject& underObject) {
  auto image = TextureProvider::Instance()->getImage(AtlasID::UI, "seperator_horizontal");
  image->setWidth(static_cast<float>(container.width() * 0.92));
  container.addElementNextToElement(image, underObject, "center", "bottom");
  return image;
}
