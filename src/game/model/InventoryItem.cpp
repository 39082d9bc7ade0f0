/*
 * Reads a catalogue item's fields from JSON and keeps the whole source object beside them. The
 * clone is made by running the same constructor on that source again, so a field added here is
 * copied without further work.
 */
#include "model/InventoryItem.h"

#include <cmath>

#include "model/ModelJson.h"

using MJ = ModelJson;

InventoryItem::InventoryItem(const nlohmann::json& data) : SimpleItem(data), source_(data) {
  type_ = MJ::readText(data, "itype");
  subType_ = MJ::readText(data, "subtype");
  // An item counts as buyable unless the server says otherwise.
  buyable_ = MJ::readFlagOr(data, "buyable", true);
  image_ = MJ::readText(data, "image");
  isPoolAni_ = MJ::readFlag(data, "ispoolani");
  value_ = MJ::readReal(data, "value");
  valueType_ = MJ::readText(data, "valuetype");
  modifier_ = MJ::readText(data, "modifier");
  trackValue_ = MJ::readReal(data, "trackvalue");
  cost_ = Resources::read(data, "cost");
  resourceOnCollect_ = Resources::read(data, "resourcesoncollect");
  // Missing, 0 and non-numeric durations all become -1, meaning no timed effect.
  duration_ = MJ::readRealOr(data, "duration", -1);
  availableAtLevel_ = MJ::readInt(data, "availableatlevel");
  double chance = MJ::readReal(data, "winningchance");
  // Replaces NaN by 0, so a missing chance does not spoil sums or comparisons.
  winningchance_ = std::isnan(chance) ? 0 : chance;
  animationImage_ = MJ::readText(data, "animationimage");
  animationSteps_ = MJ::readInt(data, "animationsteps");
  activateByPlayer_ = MJ::readFlag(data, "activatebyplayer");
  group_ = MJ::readInt(data, "group");
  groupPriority_ = MJ::readInt(data, "grouppriority");
  locaTitle_ = MJ::readText(data, "locatitle");
  locaDescription_ = MJ::readText(data, "locadescription");
  cantStack_ = MJ::readFlag(data, "cantstack");
}

std::shared_ptr<InventoryItem> InventoryItem::clone() const {
  auto copy = std::make_shared<InventoryItem>(source_);
  // Only the stack is carried over; a duration changed with setDuration falls back to the source's
  // value.
  copy->setStack(stack_);
  return copy;
}
