/*
 * Gives fuzz targets one shared, read-only set of catalogues to resolve ids against. The first
 * call of instance() builds the track parts in memory and parses the item and rule files from the
 * seed folder fixed at compile time; later calls return the same object, so that cost is not paid
 * again for each input. Lookups then read only these members.
 */
#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "factory/DevTrackPartFactory.h"
#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/InventoryItem.h"
#include "model/ItemCollection.h"
#include "model/ModelCatalogue.h"
#include "platform/json/JsonRead.h"

// The catalogues a model reads against, as the running game holds them: the
// generated track parts, the development server's items and rules.
class FuzzCatalogue : public ModelCatalogue {
 public:
  static const FuzzCatalogue& instance() {
    static const FuzzCatalogue c;
    return c;
  }

  // An id that is not in the catalogue gives null, so fuzzed ids reach the caller's handling of a
  // missing part.
  std::shared_ptr<BuildableTrackPart> getBuildableTrackPart(const std::string& id) const override {
    auto it = parts_.find(id);
    return it == parts_.end() ? nullptr : it->second;
  }
  std::shared_ptr<InventoryItem> getCatalogueItem(const std::string& id) const override {
    return items_.getItemById(id);
  }
  // Null for every id: a model read against this catalogue finds no car definition, and below no
  // own player either.
  std::shared_ptr<CarDefinition> getCarDefinition(const std::string&) const override { return nullptr; }
  std::shared_ptr<GameRules> getGameRules() const override { return rules_; }
  std::shared_ptr<PlayerModel> getOwnPlayerModel() const override { return nullptr; }

  const BuildableTrackPart::Catalogue& parts() const { return parts_; }

  // A file of the development server's seed data, parsed.
  static nlohmann::json seed(const char* name) {
    std::ifstream in(std::string(KESTRUN_FUZZ_SEED_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return platform::JsonRead::parse(s.str()).value;
  }

 private:
  FuzzCatalogue()
      : parts_(BuildableTrackPart::readCatalogue(DevTrackPartFactory::buildCatalogue())),
        items_(seed("items.json")),
        rules_(std::make_shared<GameRules>(seed("rules.json"))) {}

  BuildableTrackPart::Catalogue parts_;
  ItemCollection items_;
  std::shared_ptr<GameRules> rules_;
};
