#pragma once
// The longest legal track of the development catalogue (every part as often as
// a track may hold it) and the gadget items its parts place, for the benches
// that build it.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "factory/DevTrackPartFactory.h"
#include "model/BuildableTrackPart.h"

struct LongestLegalTrack {
  BuildableTrackPart::Catalogue catalogue;
  std::vector<std::string> ids;

  LongestLegalTrack() {
    const nlohmann::json file = DevTrackPartFactory::buildCatalogue();
    catalogue = BuildableTrackPart::readCatalogue(file);
    for (const auto& p : file["parts"]["partlist"])
      for (int i = 0; i < p["maxamount"].get<int>(); ++i) ids.push_back(p["id"].get<std::string>());
  }

  // One gadget item per kind the parts place; `extra` keys go into each.
  static nlohmann::json gadgetItems(const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json items = nlohmann::json::array();
    for (auto [id, sub] :
         std::vector<std::pair<const char*, const char*>>{{"gadgetcoinssmall", "coin"},
                                                          {"gadgetcoinsmedium", "coin"},
                                                          {"gadgetaccellerationsmall", "accelleration"},
                                                          {"gadgetaccellerationmedium", "accelleration"},
                                                          {"gadgetaccellerationlarge", "accelleration"},
                                                          {"gravitymodifier", "gravity"},
                                                          {"hidemodifier", "hide"},
                                                          {"bridgemodifier", "bridge"},
                                                          {"loopingmodifier", "looping"},
                                                          {"wall", "wall"}}) {
      nlohmann::json item{{"tid", id}, {"itype", "gadget"}, {"subtype", sub}};
      item.update(extra);
      items.push_back(std::move(item));
    }
    return items;
  }
};
