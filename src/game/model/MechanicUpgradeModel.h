/*
 * Describes an upgrade by its effect, its cost and the ids it depends on. The constructor fills it
 * once, and afterwards it is only read.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Resources.h"
#include "platform/display/Image.h"

// One node of the mechanic-upgrade tree.
class MechanicUpgradeModel {
 public:
  static constexpr const char* TYPE_MAINTENANCE_REDUCTION = "maintenance_reduction";

  explicit MechanicUpgradeModel(const nlohmann::json& node);
  // The node's "gui" icon: its id followed by ".upgradeicon".
  platform::ImagePtr getImage() const;

  const std::string& id() const { return _id; }
  const std::string& type() const { return _type; }
  double value() const { return _value; }
  // Ids of other nodes; an empty list makes the node a candidate for
  // MechanicUpgradeConfig::getFirst.
  const std::vector<std::string>& required() const { return _required; }
  const Resources& cost() const { return _cost; }

 private:
  std::string _id, _type;
  // Stays 0 when the JSON holds no number, not NaN as with ModelJson::readReal.
  double _value = 0;
  std::vector<std::string> _required;
  Resources _cost;
};
