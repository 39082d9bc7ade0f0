/*
 * Sets up the process-wide state that building a track with gadgets draws on: clip pools, the item
 * catalogue, the gadget makers and the game's own pools. An item names its clip pool in
 * "animationimage", so those strings must match the pool ids registered first. The function may
 * run again in the same process: pools already there are kept, while the catalogue is replaced.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "GameSeams.h"
#include "factory/TrackGadgetMakers.h"
#include "model/ItemCollection.h"
#include "platform/display/Texture.h"
#include "trackprocessor/TrackBuildEnvironment.h"

// A clip of the pools the track objects take their animations from.
struct TestClip : PoolableClip {
  // frames() is called before _id is set, which works because it is static and touches no member.
  explicit TestClip(std::string id) : PoolableClip(frames(), 12), _id(std::move(id)) {}
  std::string poolId() const override { return _id; }
  // The 8 x 8 x 4 = 256 bytes of pixels are made once and shared, while each call creates eight
  // new textures from them.
  static std::vector<platform::TexturePtr> frames() {
    static std::vector<std::uint8_t> px(8 * 8 * 4, 255);
    std::vector<platform::TexturePtr> out;
    for (int i = 0; i < 8; ++i) out.push_back(platform::Texture::fromPixels(8, 8, px.data()));
    return out;
  }
  std::string _id;
};

// The clip pools, an item catalogue with rewards, effects and clips for the
// items the generated parts place, and the gadget kinds registered. The wall
// stands that far along the normal (metres; negative: beside the road).
inline void installGadgetCatalogue(double wallValue = -5) {
  for (const char* id :
       {"coinani_", "coinani_5_", "boostani_", "boostani_m_", "boostani_g_", "gravity",
        ObjectPoolID::ANIMATION_RESOURCEBUILDING, ObjectPoolID::ANIMATION_DEBRIS, ObjectPoolID::ANIMATION_TRIGGER,
        ObjectPoolID::ANIMATION_THUNDER, ObjectPoolID::ANIMATION_DRONE, ObjectPoolID::ANIMATION_LASER}) {
    if (ObjectPoolProvider::Instance().hasPool(id)) continue;
    // The factory outlives this loop pass, so it captures its own string copy of the id.
    const std::string pool = id;
    ObjectPoolProvider::Instance().createNewPool(
        pool, [pool] { return std::static_pointer_cast<IPoolable>(std::make_shared<TestClip>(pool)); }, false);
  }
  nlohmann::json items = nlohmann::json::array();
  // Fields in extra override the defaults: a booster's "value" ends as 0.1, not 1, and the wall's
  // as wallValue.
  auto item = [&](const char* id, const char* subtype, nlohmann::json extra) {
    nlohmann::json j{{"tid", id}, {"itype", "gadget"}, {"subtype", subtype}, {"value", 1}};
    j.update(extra);
    items.push_back(j);
  };
  // A small coin pays 5 currencyA, so 18 collected coins come to 90; tests that count gold depend
  // on this figure.
  item("gadgetcoinssmall", "coin", {{"animationimage", "coinani_"}, {"resourcesoncollect", {{"currencyA", 5}}}});
  item("gadgetcoinsmedium", "coin", {{"animationimage", "coinani_5_"}, {"resourcesoncollect", {{"currencyA", 10}}}});
  // The three boosters differ only in id and clip pool; duration, modifier and value are the same.
  for (auto [id, pool] :
       {std::pair{"gadgetaccellerationsmall", "boostani_"}, std::pair{"gadgetaccellerationmedium", "boostani_m_"},
        std::pair{"gadgetaccellerationlarge", "boostani_g_"}})
    item(id, "accelleration",
         {{"animationimage", pool},
          {"duration", 2},
          {"modifier", "engine.maxpower"},
          {"valuetype", "percent"},
          {"value", 0.1}});
  item("gravitymodifier", "gravity", {{"animationimage", "gravity"}});
  // These three kinds name no "animationimage", so they need no entry in the pool list above.
  item("hidemodifier", "hide", nlohmann::json::object());
  item("bridgemodifier", "bridge", nlohmann::json::object());
  item("loopingmodifier", "looping", nlohmann::json::object());
  item("wall", "wall", {{"value", wallValue}});
  // A fresh collection each time lets a later call with another wallValue take effect.
  TrackBuildEnvironment::availableItems = std::make_shared<ItemCollection>(items);
  TrackGadgetMakers::registerAll();
  GameSeams::installPools();
}
