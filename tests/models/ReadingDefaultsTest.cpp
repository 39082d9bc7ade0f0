/*
 * Pins down how loosely typed JSON turns into model values: one test runs sample values through
 * the basic readers, the other checks fields whose default also replaces a zero. Both are
 * table-driven, and an absent key is tested next to null and NaN because all three must give the
 * same default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "model/BuildableTrackPart.h"
#include "model/InventoryItem.h"
#include "model/ModelJson.h"
#include "model/RaceTrackGhostData.h"
#include "model/car/BodyPartDefinition.h"
#include "model/car/CarDefinition.h"
#include "model/car/EnginePartDefinition.h"

using json = nlohmann::json;
using MJ = ModelJson;

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();

// One value under "k", or no key at all for a discarded value.
json holder(const json& v) {
  json o = json::object();
  if (!v.is_discarded()) o["k"] = v;
  return o;
}
// The discarded type serves as a marker: both tests leave the key out for it instead of storing
// it.
const json MISSING = json(json::value_t::discarded);

// Treats two NaNs as equal, since == reports NaN as different even from itself.
bool sameReal(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
}  // namespace

TEST(ReadingDefaults, Conversions) {
  struct Case {
    json value;
    int32_t asInt;
    double asReal;
    std::optional<std::string> asText;
    bool asFlag;
  } cases[] = {
      {MISSING, 0, NaN, std::nullopt, false},
      {nullptr, 0, NaN, std::nullopt, false},
      {0, 0, 0, "0", false},
      {NaN, 0, NaN, std::nullopt, false},
      {-3.7, -3, -3.7, std::nullopt, true},
      {3.7, 3, 3.7, std::nullopt, true},
      {"", 0, NaN, "", false},
      {"abc", 0, NaN, "abc", true},
      {true, 1, NaN, std::nullopt, true},
      {false, 0, NaN, std::nullopt, false},
      {json::object(), 0, NaN, std::nullopt, true},
      {json::array(), 0, NaN, std::nullopt, true},
      {5e12, std::numeric_limits<int32_t>::max(), 5e12, std::nullopt, true},
  };
  // Integers truncate toward zero and saturate: -3.7 gives -3, and 5e12 gives the int32 maximum.
  // Text comes from strings and from the integer 0, not from 3.7 or true. An empty string flags
  // false, while an empty object or array flags true.
  for (const auto& c : cases) {
    json o = holder(c.value);
    // dump writes NaN as null, so the null and NaN rows carry the same label when they fail.
    std::string label = o.dump();
    EXPECT_EQ(MJ::readInt(o, "k"), c.asInt) << label;
    EXPECT_TRUE(sameReal(MJ::readReal(o, "k"), c.asReal)) << label;
    EXPECT_EQ(MJ::readText(o, "k"), c.asText) << label;
    EXPECT_EQ(MJ::readFlag(o, "k"), c.asFlag) << label;
  }
  EXPECT_TRUE(MJ::real(NaN).is_null());
  EXPECT_TRUE(MJ::real(std::numeric_limits<double>::infinity()).is_null());
  EXPECT_TRUE(MJ::text(std::nullopt).is_null());
}

TEST(ReadingDefaults, AlsoForZeroDefaults) {
  // Each reader: the key, its default, a value that stands.
  struct Field {
    const char* name;
    std::function<double(const json&)> read;
    double fallback;
  };
  auto body = [](const json& o) {
    BodyPartDefinition b;
    b.initFromObject(o);
    return b;
  };
  auto engine = [](const json& o) {
    EnginePartDefinition e;
    // maxpower is fixed at 900 because the default of maxpoweronmaxlevel is expected to follow it;
    // update then lays the tested key on top.
    json src = {{"maxpower", 900}};
    src.update(o);
    e.initFromObject(src);
    return e;
  };
  auto part = [](const json& o) {
    json src = {{"orboffset", {{"x", 0}, {"y", 0}}}, {"triggeroffset", {{"x", 0}, {"y", 0}}}};
    src.update(o);
    return BuildableTrackPart(src);
  };
  Field fields[] = {
      {"gfxscale", [&](const json& o) { return body(o).gfxScale(); }, 1},
      {"enginescale", [&](const json& o) { return body(o).engineScale(); }, 1},
      {"maxpoweronmaxlevel", [&](const json& o) { return engine(o).maxPowerOnMaxLevel(); }, 900},
      {"specialPower", [](const json& o) { return CarDefinition::fromObject(&o)->specialPower(); }, 1500},
      {"timetofinishsec", [&](const json& o) { return part(o).timetofinishsec(); }, 0},
      {"maxamount", [&](const json& o) { return part(o).maxAmount(); }, 2147483647},
      {"duration", [](const json& o) { return InventoryItem(o).duration(); }, -1},
      {"createdTS", [](const json& o) { return RaceTrackGhostData(o).createdTS(); }, 0},
  };
  for (const auto& f : fields) {
    // Zero is the telling case: gfxscale 0 must read as 1, and maxamount 0 as 2147483647.
    for (const json& v : {MISSING, json(nullptr), json(0), json(NaN)}) {
      json o = json::object();
      if (!v.is_discarded()) o[f.name] = v;
      EXPECT_EQ(f.read(o), f.fallback) << f.name << " " << o.dump();
    }
    // A non-zero value must win, which rules out a reader that returns its default without looking
    // at the key.
    json given = {{f.name, 7}};
    EXPECT_EQ(f.read(given), 7) << f.name;
  }
}
