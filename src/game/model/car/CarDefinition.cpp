/*
 * Turns the JSON description of a car into a tree of part objects and back. Reading takes the
 * plain fields first, then builds new parts and refills the three lists, handing each sub-object
 * to the part's own initFromObject. Writing walks the same tree and lets each part produce its own
 * object. The four single parts exist from construction on, but a setter can replace them with
 * null, so writing, dispose and isValid check for that.
 */
#include "model/car/CarDefinition.h"

#include <cmath>
#include <initializer_list>

#include "helper/Helper.h"
#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

CarDefinition::CarDefinition()
    : body_(std::make_shared<BodyPartDefinition>()),
      engine_(std::make_shared<EnginePartDefinition>()),
      axles_(std::make_shared<AxlesPartDefinition>()),
      brakes_(std::make_shared<BrakesPartDefinition>()) {}

std::shared_ptr<CarDefinition> CarDefinition::fromObject(const json* obj) {
  auto car = std::make_shared<CarDefinition>();
  car->initFromObject(obj);
  return car;
}

void CarDefinition::initFromObject(const json* obj) {
  static const json empty = json::object();
  // The static empty object lives until the program ends, so o stays a valid reference when obj is
  // null.
  const json& o = obj ? *obj : empty;
  LocalizedDefinition::initFromObject(&o);

  auto id = MJ::readText(o, "id");
  // An empty "id" counts as missing: {"id": "", "_id": "a7"} gives a7.
  dbId_ = (id && !id->empty()) ? id : MJ::readText(o, "_id");
  carId_ = MJ::readText(o, "carid");
  auto owner = MJ::readText(o, "ownername");
  ownerName_ = (owner && !owner->empty()) ? *owner : DEFAULT_OWNER_NAME;
  minClientVersion_ = MJ::readInt(o, "minclientversion");
  maxItems_ = MJ::readInt(o, "maxitems");
  minLevel_ = MJ::readInt(o, "minlevel");
  cost_ = Resources::read(o, "cost");
  basicMaintenanceTime_ = MJ::readInt(o, "basicmaintenancetime");
  double until = MJ::readReal(o, "inmaintenanceuntil");
  // Not-a-number would carry on into getMaintenanceTimeInSeconds, where it fails any comparison; 0
  // gives a plain negative remaining time instead.
  inMaintenanceUntil_ = std::isnan(until) ? 0 : until;
  maxRacesUntilMaintenance_ = MJ::readInt(o, "maxracesuntilmaintenance");
  raceLeftUntilMaintenance_ = MJ::readInt(o, "racesuntilmaintenance");
  hasjetpack_ = MJ::readFlag(o, "hasjetpack");
  specialPower_ = MJ::readRealOr(o, "specialPower", DEFAULT_SPECIAL_POWER);

  // New part objects are made instead of refilling the old ones, so anyone still holding a pointer
  // from body() or engine() keeps the earlier data unchanged. A part without a key is still
  // created and reads its missing values.
  body_ = std::make_shared<BodyPartDefinition>();
  body_->initFromObject(MJ::find(o, "body"));
  engine_ = std::make_shared<EnginePartDefinition>();
  engine_->initFromObject(MJ::find(o, "engine"));
  axles_ = std::make_shared<AxlesPartDefinition>();
  axles_->initFromObject(MJ::find(o, "axles"));
  brakes_ = std::make_shared<BrakesPartDefinition>();
  brakes_->initFromObject(MJ::find(o, "brakes"));

  // Clearing comes before the array check, so a second call does not append to the first, and
  // input without the array leaves the list empty.
  tires_.clear();
  if (const json* t = MJ::readArray(o, "tires")) {
    for (const auto& e : *t) {
      auto tire = std::make_shared<TirePartDefinition>();
      tire->initFromObject(&e);
      tires_.push_back(std::move(tire));
    }
  }
  badges_.clear();
  if (const json* b = MJ::readArray(o, "badges")) {
    for (const auto& e : *b) {
      auto badge = std::make_shared<BadgeDefinition>();
      badge->initFromObject(&e);
      badges_.push_back(std::move(badge));
    }
  }
  items_.clear();
  if (const json* it = MJ::readArray(o, "items")) {
    for (const auto& e : *it) {
      auto item = std::make_shared<ItemDefinition>();
      item->initFromObject(&e);
      items_.push_back(std::move(item));
    }
  }
}

// Writes into the caller's obj and returns what the base returns after adding its own keys. Keys
// already in obj that are not written here or by the base stay there.
json& CarDefinition::getAsObject(json& obj) const {
  obj["carid"] = MJ::text(carId_);
  obj["minclientversion"] = minClientVersion_;
  obj["maxitems"] = maxItems_;
  obj["minlevel"] = minLevel_;
  obj["cost"] = cost_.getAsObject();
  // A part set to null is written as {}, which initFromObject reads back as a part with missing
  // values.
  obj["body"] = body_ ? body_->toObject() : json::object();
  obj["engine"] = engine_ ? engine_->toObject() : json::object();
  obj["axles"] = axles_ ? axles_->toObject() : json::object();
  obj["brakes"] = brakes_ ? brakes_->toObject() : json::object();
  json tires = json::array();
  // Entries of the three lists are used without a null check, so lists passed to the setters must
  // hold real objects.
  for (const auto& t : tires_) tires.push_back(t->toObject());
  obj["tires"] = std::move(tires);
  json badges = json::array();
  for (const auto& b : badges_) {
    json o = json::object();
    badges.push_back(b->getAsObject(o));
  }
  obj["badges"] = std::move(badges);
  json items = json::array();
  for (const auto& i : items_) items.push_back(i->toObject());
  obj["items"] = std::move(items);
  return LocalizedDefinition::getAsObject(obj);
}

// The four single parts are disposed but still held, so body() and the others do not become null,
// whereas the tires are dropped as well. Badges and items are left as they are. Parts are shared,
// so other holders see them disposed too.
void CarDefinition::dispose() {
  LocalizedDefinition::dispose();
  for (auto* part : std::initializer_list<CarPartDefinition*>{body_.get(), engine_.get(), axles_.get(), brakes_.get()})
    if (part) part->dispose();
  for (const auto& t : tires_) t->dispose();
  tires_.clear();
}

// Any step count other than 0 passes. A default-built car fails, because its body starts with 0
// steps.
bool CarDefinition::isValid() const { return body_ && body_->aniSteps() != 0; }

// With an end time of 1000 and a clock at 940 this gives 60; with the end time 0 of a car that has
// none it gives -940.
double CarDefinition::getMaintenanceTimeInSeconds() const { return inMaintenanceUntil_ - Helper::getTimeInSeconds(); }
