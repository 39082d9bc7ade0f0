/*
 * Adds a separator as wide as the row, half a layout padding above its top edge: a padding of 10
 * puts it at y -5, outside the row's own height.
 */
#include "ui/quest/QuestEntryView.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/UIHooks.h"

QuestEntryView::QuestEntryView(double width, double height, const QuestModel& quest, bool canClaim)
    : BasicQuestEntryView(width, height, quest, canClaim) {
  auto line = TextureProvider::Instance()->getImage(AtlasID::RACING, "seperator_horizontal");
  line->setWidth(static_cast<float>(width));
  addElementPX(line, 0, -UILayout::LAYOUT_PADDING / 2);
}
