#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/MechanicUpgradeModel.h"

// The mechanic-upgrade tree: its nodes in the order of the list it was
// made from. The root is the first node without requirements.
class MechanicUpgradeConfig {
 public:
  explicit MechanicUpgradeConfig(const nlohmann::json& nodes);
  // The root, or none.
  std::shared_ptr<MechanicUpgradeModel> getFirst() const;
  // The nodes that require the id, in list order, each once.
  std::vector<std::shared_ptr<MechanicUpgradeModel>> getNext(const std::string& id) const;
  const std::vector<std::shared_ptr<MechanicUpgradeModel>>& nodes() const { return _nodes; }

 private:
  std::vector<std::shared_ptr<MechanicUpgradeModel>> _nodes;
};
