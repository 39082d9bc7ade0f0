/*
 * Turns a JSON list into shared upgrade nodes and finds the root and the followers of a node by
 * scanning their requirement lists; no links between nodes are stored.
 */
#include "model/MechanicUpgradeConfig.h"

#include <algorithm>

MechanicUpgradeConfig::MechanicUpgradeConfig(const nlohmann::json& nodes) {
  // Anything but an array gives an empty tree, for which getFirst returns nullptr.
  if (!nodes.is_array()) return;
  for (const auto& n : nodes)
    if (n.is_object()) _nodes.push_back(std::make_shared<MechanicUpgradeModel>(n));
}

std::shared_ptr<MechanicUpgradeModel> MechanicUpgradeConfig::getFirst() const {
  for (const auto& n : _nodes)
    if (n->required().empty()) return n;
  return nullptr;
}

std::vector<std::shared_ptr<MechanicUpgradeModel>> MechanicUpgradeConfig::getNext(const std::string& id) const {
  std::vector<std::shared_ptr<MechanicUpgradeModel>> out;
  // One matching requirement is enough, even if the node lists others too.
  for (const auto& n : _nodes)
    if (std::find(n->required().begin(), n->required().end(), id) != n->required().end()) out.push_back(n);
  return out;
}
