/*
 * Reads one upgrade node from JSON and looks up its icon in the UI atlas by the node's id.
 */
#include "model/MechanicUpgradeModel.h"

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

MechanicUpgradeModel::MechanicUpgradeModel(const nlohmann::json& node) {
  if (!node.is_object()) return;
  // A missing or wrongly typed field keeps its default.
  if (auto it = node.find("id"); it != node.end() && it->is_string()) _id = it->get<std::string>();
  if (auto it = node.find("type"); it != node.end() && it->is_string()) _type = it->get<std::string>();
  if (auto it = node.find("value"); it != node.end() && it->is_number()) _value = it->get<double>();
  // Requirements that are no texts are skipped; if none remain, the node counts as one without
  // requirements.
  if (auto it = node.find("required"); it != node.end() && it->is_array())
    for (const auto& r : *it)
      if (r.is_string()) _required.push_back(r.get<std::string>());
  _cost = Resources::read(node, "cost");
}

platform::ImagePtr MechanicUpgradeModel::getImage() const {
  return TextureProvider::Instance()->getImage(AtlasID::UI, _id + ".upgradeicon");
}
