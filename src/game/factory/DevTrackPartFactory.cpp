#include "factory/DevTrackPartFactory.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/logging/Logger.h"
#include "core/utils/MathHelper.h"
#include "model/BuildableTrackPart.h"
#include "model/GadgetData.h"
#include "model/Resources.h"

using json = nlohmann::json;

namespace {

constexpr double PI = 3.14159265358979323846;

struct PartMeta {
  const char* id;
  int32_t tier, availableAtLevel, clientVersion, maxAmount;
  double price;  // currencyA for tiers 1 to 3, premium for tier 4
  int32_t group, groupPriority;
  double timeToFinish, trackValue;
  int32_t triggerIndex;
  Vec2 triggerOffset;
  int32_t orbIndex;
  Vec2 orbOffset;
};

using Placements = std::vector<std::pair<const char*, std::vector<int32_t>>>;

json makePart(const PartMeta& m, std::vector<Vec2> verts, const Placements& placements) {
  BuildableTrackPart part;
  part.setId(std::string(m.id));
  part.setTier(m.tier);
  part.setAvailableatlevel(m.availableAtLevel);
  part.setClientversion(m.clientVersion);
  part.setMaxAmount(m.maxAmount);
  Resources cost;
  if (m.tier == 4) {
    cost.premium = m.price;
  } else {
    cost.currencyA = m.price;
  }
  part.setCost(cost);
  part.setDensity(1);
  part.setFriction(2);
  part.setGroup(m.group);
  part.setGrouppriority(m.groupPriority);
  part.setInvisible(false);
  part.setTimetofinishsec(m.timeToFinish);
  part.setTrackvalue(m.trackValue);
  part.setTriggerIndex(m.triggerIndex);
  part.setOrbIndex(m.orbIndex);
  part.setOrboffset(m.orbOffset);
  part.setTriggeroffset(m.triggerOffset);
  part.setVerts(std::move(verts));
  std::vector<GadgetData> gadgets;
  for (const auto& [tid, indices] : placements) {
    for (int32_t index : indices) gadgets.emplace_back(json{{"tid", tid}, {"indpos", index}});
  }
  part.setGadgets(std::move(gadgets));
  return part.getAsObject();
}

using F = DevTrackPartFactory;

// Recipe shorthands: counts are in detail segments (6 vertices each).
void line(std::vector<Vec2>& v, double dx, double dy, int n) { F::addLineVerts(v, {dx, dy}, 6 * n); }
void arc(std::vector<Vec2>& v, int n, double range, double offset, double amp = 1, bool xAbs = true) {
  F::sinusCurve(v, 6 * n, range, offset, amp, xAbs);
}
void signedArc(std::vector<Vec2>& v, int n, double range, double offset, double amp = 1) {
  F::sinusCurve(v, 6 * n, range, offset, amp, false);
}
void spikes(std::vector<Vec2>& v, int n, double amp = 1) { F::spike(v, 6 * n, amp); }

}  // namespace

int32_t DevTrackPartFactory::checkCount(std::vector<Vec2>& verts, int32_t count) {
  if (SEG == 0 || count % SEG != 0) {
    throw std::invalid_argument("Count must be dividable by " + std::to_string(SEG));
  }
  if (verts.empty()) {
    verts.push_back({0, 0});
    return count - 1;
  }
  return count;
}

void DevTrackPartFactory::addLineVerts(std::vector<Vec2>& verts, Vec2 direction, int32_t count) {
  count = checkCount(verts, count);
  const double len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  direction = {direction.x / len, direction.y / len};
  for (int32_t i = 0; i < count; ++i) verts.push_back(add(verts.back(), direction));
}

void DevTrackPartFactory::sinusCurve(std::vector<Vec2>& verts, int32_t count, double piRange, double piOffset,
                                     double amplitudeMod, bool xAbs) {
  count = checkCount(verts, count);
  const Vec2 base = verts.back();
  for (const Vec2& offset : MathHelper::getSinusPoints(count, piRange, piOffset, amplitudeMod, xAbs)) {
    verts.push_back(add(base, offset));
  }
}

void DevTrackPartFactory::spike(std::vector<Vec2>& verts, int32_t count, double amplitudeMod) {
  count = checkCount(verts, count);
  auto unit = [](double x, double y) {
    const double l = std::sqrt(x * x + y * y);
    return Vec2{x / l, y / l};
  };
  const Vec2 up = unit(1, -0.5 * amplitudeMod);
  const Vec2 down = unit(1, 0.5 * amplitudeMod);
  for (int32_t k = 0; k < count; ++k) {
    verts.push_back(add(verts.back(), static_cast<double>(k) < count / 2.0 ? up : down));
  }
}

json DevTrackPartFactory::getPart1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 6);
  arc(v, 3, PI / 4, 0);
  arc(v, 2, PI / 4, 3 * PI / 4);
  line(v, 1, 0, 7);
  arc(v, 1, PI / 4, 0);
  line(v, 1, 0, 8);
  return makePart({"part1", 1, 0, 0, 5, 1000, 1, 1, 9, 50, 20, {0, -1}, 22, {6, -14}}, v,
                  {{"gadgetcoinssmall", {4, 5, 6, 14, 15, 16}}});
}

json DevTrackPartFactory::getBumpyRoad1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 3);
  arc(v, 3, 0.175 * PI, PI);
  line(v, 1, 0.5, 7);
  for (int i = 0; i < 5; ++i) spikes(v, 2, 0.3);
  arc(v, 2, 0.175 * PI, 0);
  line(v, 1, -0.5, 7);
  line(v, 1, 0, 3);
  return makePart({"part2", 1, 0, 0, 5, 1000, 1, 2, 16, 50, 18, {0, 0}, 21, {0, -8}}, v,
                  {{"gadgetcoinssmall", {7, 8, 9, 10}},
                   {"gadgetaccellerationsmall", {19, 20}},
                   {"gadgetcoinssmall", {26, 27, 28, 29}}});
}

json DevTrackPartFactory::getBridge1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 5);
  arc(v, 1, PI / 4, 0, 2);
  line(v, 1, 0, 6);
  line(v, 1, 0, 10);
  return makePart({"part8", 1, 2, 0, 5, 1000, 1, 4, 9, 50, 14, {-20, 0}, 16, {0, -16}}, v,
                  {{"bridgemodifier", {8, 9, 10, 11, 12, 13}}, {"gadgetcoinssmall", {17, 18, 19}}});
}

json DevTrackPartFactory::getJumper1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 2);
  arc(v, 10, PI / 4, PI);
  line(v, 1, 1, 6);
  arc(v, 2, PI / 4, 7 * PI / 4);
  arc(v, 2, PI / 4, 0);
  line(v, 1, 1, 10);
  line(v, 1, 0, 5);
  return makePart({"part13", 1, 2, 0, 2, 2000, 1, 5, 9, 60, 23, {0, -12}, 29, {0, -46}}, v,
                  {{"gadgetaccellerationsmall", {15, 16, 17}}, {"gadgetcoinssmall", {7, 8, 9, 30, 31, 32}}});
}

json DevTrackPartFactory::getBigBump() {
  std::vector<Vec2> v;
  line(v, 1, 0, 5);
  arc(v, 2, 3 * PI / 8, 0);
  arc(v, 10, PI / 4, PI);
  line(v, 1, 0, 10);
  return makePart({"part14", 1, 2, 0, 2, 3000, 1, 6, 9, 70, 8, {-2, -8}, 9, {6, -8}}, v,
                  {{"gadgetcoinssmall", {10, 11, 12}}});
}

json DevTrackPartFactory::getSpeedingLooping() {
  std::vector<Vec2> v;
  line(v, 1, 0, 24);
  return makePart({"part17", 1, 0, 0, 2, 3000, 1, 0, 8, 70, 10, {10.5, -16}, 17, {-16, -16}}, v,
                  {{"gadgetaccellerationsmall", {2, 3, 4, 5, 6}}, {"loopingmodifier", {11, 12, 13, 14, 15, 16}}});
}

json DevTrackPartFactory::getHalfPipe() {
  std::vector<Vec2> v;
  line(v, 1, 0, 10);
  arc(v, 3, 0.45 * PI, 0);
  arc(v, 1, PI / 2, 3 * PI / 2, -1);
  line(v, 1, 0, 3);
  arc(v, 1, PI / 2, 0, -1);
  arc(v, 3, PI / 2, 3 * PI / 2);
  line(v, 1, 0, 10);
  return makePart({"part20", 1, 0, 3, 2, 4000, 1, 0, 10, 80, 10, {10.5, -16}, 17, {-16, -16}}, v,
                  {{"gadgetaccellerationsmall", {6, 7}}, {"gadgetcoinssmall", {26, 27}}});
}

json DevTrackPartFactory::getLooping() {
  std::vector<Vec2> v;
  line(v, 1, 0, 24);
  return makePart({"part3", 2, 2, 0, 2, 8000, 2, 1, 16, 120, 10, {10.5, -16}, 15, {0, -8}}, v,
                  {{"gadgetaccellerationmedium", {4, 5, 6}}, {"loopingmodifier", {11, 12, 13, 14}}});
}

json DevTrackPartFactory::getBumpyRoad2() {
  std::vector<Vec2> v;
  line(v, 1, 0, 6);
  for (int i = 0; i < 5; ++i) spikes(v, 2);
  line(v, 1, 0, 6);
  return makePart({"part12", 2, 5, 0, 5, 6000, 1, 2, 16, 100, 7, {0, 1}, 9, {0, -16}}, v,
                  {{"gadgetcoinssmall", {4, 5, 6, 11, 12, 13, 14}}});
}

json DevTrackPartFactory::getDownhill1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 2);
  arc(v, 5, PI / 4, PI);
  line(v, 1, 1, 10);
  arc(v, 5, PI / 4, 7 * PI / 4);
  line(v, 1, 0, 5);
  return makePart({"part4", 2, 2, 0, 3, 6000, 2, 1, 8, 100, 15, {0, -1}, 18, {0, -8}}, v,
                  {{"gadgetcoinsmedium", {4, 5, 6}}});
}

json DevTrackPartFactory::getGravity1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 6);
  arc(v, 3, PI / 2, 0);
  line(v, 0, -1, 6);
  arc(v, 3, PI / 2, PI / 2);
  line(v, 1, 0, 8);
  return makePart({"part7", 2, 3, 0, 3, 6000, 1, 3, 9, 100, 19, {0, -2}, 22, {0, -8}}, v,
                  {{"gravitymodifier", {4, 9, 16, 18}}});
}

json DevTrackPartFactory::getHidden1() {
  std::vector<Vec2> v;
  line(v, 1, 0, 10);
  line(v, 1, -0.5, 6);
  line(v, 1, 0, 11);
  return makePart({"part9", 2, 4, 0, 5, 6000, 2, 4, 9, 100, 19, {0, -1}, 21, {0, -8}}, v,
                  {{"hidemodifier", {9, 10, 11, 12, 13, 14, 15}}, {"gadgetcoinssmall", {16, 17, 18}}});
}

json DevTrackPartFactory::getHidden2() {
  std::vector<Vec2> v;
  line(v, 1, 0, 10);
  line(v, 1, 0.5, 6);
  line(v, 1, 0, 11);
  return makePart({"part15", 2, 4, 0, 2, 9000, 2, 4, 9, 150, 16, {-16, -8}, 18, {-8, -6}}, v,
                  {{"hidemodifier", {9, 10, 11, 12, 13, 14, 15}}, {"gadgetcoinssmall", {19, 20, 21}}});
}

json DevTrackPartFactory::getBridge2() {
  std::vector<Vec2> v;
  line(v, 1, 0, 4);
  line(v, 1, 0, 6);
  line(v, 1, 0, 3);
  line(v, 1, 0.3, 6);
  line(v, 1, 0, 4);
  return makePart({"part10", 2, 4, 0, 5, 6000, 1, 4, 9, 100, 10, {24, 5}, 11, {0, -8}}, v,
                  {{"bridgemodifier", {4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18}},
                   {"gadgetaccellerationlarge", {1}}});
}

json DevTrackPartFactory::getCanyon() {
  std::vector<Vec2> v;
  line(v, 1, 0, 5);
  arc(v, 6, PI / 4, PI);
  line(v, 1, 1, 10);
  arc(v, 2, PI / 4, 7 * PI / 4);
  line(v, 1, 0, 5);
  arc(v, 2, 3 * PI / 8, 0);
  line(v, 0.5, -1, 6);
  line(v, 1, 0, 5);
  return makePart({"part21", 2, 4, 3, 5, 7000, 1, 3, 9, 120, 10, {0, 0}, 17, {0, -16}}, v,
                  {{"gadgetaccellerationsmall", {6, 7}}, {"gadgetcoinssmall", {26, 27}}});
}

json DevTrackPartFactory::getHillClimb() {
  std::vector<Vec2> v;
  line(v, 1, 0, 6);
  arc(v, 3, PI / 4, 0);
  line(v, 1, -3, 2);
  line(v, 1, 0, 3);
  arc(v, 1, PI / 4, 0);
  line(v, 1, -3, 1);
  line(v, 1, 0, 10);
  arc(v, 2, 0.4 * PI, 0);
  line(v, 1, -2.5, 5);
  line(v, 1, 0, 3);
  return makePart({"part6", 3, 6, 0, 2, 15000, 1, 1, 26, 200, 10, {0, -1}, 12, {0, -16}}, v,
                  {{"gadgetaccellerationlarge", {5}},
                   {"gadgetcoinssmall", {6}},
                   {"gadgetaccellerationlarge", {13}},
                   {"gadgetcoinssmall", {14}},
                   {"gadgetaccellerationlarge", {18, 19, 20, 21}}});
}

json DevTrackPartFactory::getGravity2() {
  std::vector<Vec2> v;
  line(v, 1, 0, 10);
  arc(v, 3, PI / 2, 0);
  line(v, 0, -1, 6);
  signedArc(v, 3, PI / 2, PI / 2);
  line(v, -1, 0, 6);
  signedArc(v, 3, PI / 2, PI, -1);
  line(v, 0, -1, 1);
  arc(v, 3, PI / 2, 3 * PI / 2, -1);
  line(v, 1, 0, 10);
  return makePart({"part11", 3, 6, 0, 2, 15000, 1, 3, 13, 200, 36, {0, -2}, 39, {0, -10}}, v,
                  {{"wall", {31}}, {"gravitymodifier", {8, 13, 20, 22, 29, 32, 34}}});
}

json DevTrackPartFactory::getLooping2() {
  std::vector<Vec2> v;
  line(v, 1, 0, 28);
  return makePart({"part16", 3, 7, 1, 2, 20000, 2, 3, 9, 300, 8, {21, -36}, 22, {-30, -38}}, v,
                  {{"gadgetaccellerationmedium", {4, 5, 6}},
                   {"loopingmodifier", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}});
}

json DevTrackPartFactory::getSmoothbumby() {
  std::vector<Vec2> v;
  line(v, 1, 0, 1);
  for (int i = 0; i < 3; ++i) {
    arc(v, 2, PI / 4, 0);
    arc(v, 2, PI / 4, 3 * PI / 4);
    arc(v, 2, PI / 4, PI);
    arc(v, 2, PI / 4, 7 * PI / 4);
  }
  line(v, 1, 0, 1);
  return makePart({"part5", 3, 5, 0, 3, 17000, 1, 3, 13, 220, 13, {0, -7}, 15, {0, -16}}, v,
                  {{"gadgetcoinssmall", {2, 3, 4, 10, 11, 12, 18, 19, 20}}});
}

json DevTrackPartFactory::getBarrierJump() {
  std::vector<Vec2> v;
  line(v, 1, 0, 8);
  arc(v, 2, 3 * PI / 8, 0);
  line(v, 1, 0, 3);
  arc(v, 1, PI / 2, 0);
  line(v, 0, -1, 1);
  arc(v, 1, PI / 2, 3 * PI / 2, -1);
  line(v, 1, 0, 6);
  return makePart({"part22", 3, 12, 3, 3, 25000, 1, 3, 13, 300, 16, {0, -1}, 17, {0, -8}}, v, {});
}

json DevTrackPartFactory::getDoubleLooping() {
  std::vector<Vec2> v;
  line(v, 1, 0, 26);
  return makePart({"part18", 4, 5, 1, 2, 200, 4, 1, 9, 600, 23, {-70, -32}, 24, {-27, -32}}, v,
                  {{"gadgetcoinsmedium", {4, 5, 6}},
                   {"loopingmodifier", {9, 10, 11, 12, 13, 14}},
                   {"gadgetcoinsmedium", {15, 16}},
                   {"loopingmodifier", {17, 18, 19, 20, 21, 22}}});
}

json DevTrackPartFactory::getBulp() {
  std::vector<Vec2> v;
  line(v, 1, 0, 8);
  arc(v, 3, PI / 2, 0);
  line(v, 0.05, -1, 6);
  signedArc(v, 6, PI / 2, PI / 2);
  signedArc(v, 6, PI / 2, PI, -1);
  arc(v, 13, PI / 2, 3 * PI / 2, -1);
  arc(v, 13, PI / 2, 0, -1);
  signedArc(v, 6, PI / 2, PI / 2, -1);
  signedArc(v, 6, PI / 2, PI);
  line(v, 0.05, 1, 6);
  arc(v, 3, PI / 2, 3 * PI / 2);
  line(v, 1, 0, 10);
  Placements placements = {{"wall", {29, 33, 37, 41, 45, 49, 53}}, {"gravitymodifier", {6, 11}}};
  for (int k = 15; k <= 35; k += 5) {
    placements.push_back({"gadgetcoinsmedium", {k - 1}});
    placements.push_back({"gravitymodifier", {k}});
  }
  for (int k = 45; k <= 70; k += 5) {
    placements.push_back({"gravitymodifier", {k}});
    placements.push_back({"gadgetcoinsmedium", {k - 1}});
  }
  placements.push_back({"gravitymodifier", {72, 76}});
  return makePart({"part19", 4, 7, 1, 2, 400, 4, 1, 9, 1200, 40, {0, 0}, 43, {0, -8}}, v, placements);
}

json DevTrackPartFactory::buildCatalogue() {
  SEG = 6;
  json list = json::array({getPart1(), getBumpyRoad1(), getBridge1(), getJumper1(), getBigBump(),
                           getSpeedingLooping(), getHalfPipe(), getLooping(), getBumpyRoad2(), getDownhill1(),
                           getGravity1(), getHidden1(), getHidden2(), getBridge2(), getCanyon(), getHillClimb(),
                           getGravity2(), getLooping2(), getSmoothbumby(), getBarrierJump(), getDoubleLooping(),
                           getBulp()});
  return json{{"parts", json{{"partlist", std::move(list)}}}};
}

std::string DevTrackPartFactory::filePath(const std::string& storageFolder) {
  return (std::filesystem::path(storageFolder) / FILE_NAME).string();
}

bool DevTrackPartFactory::execute(const std::string& storageFolder) {
  json catalogue;
  try {
    catalogue = buildCatalogue();
  } catch (const std::exception& e) {
    Logger::LogError(std::string("track parts not generated: ") + e.what());
    return false;
  }
  const std::string text = catalogue.dump();
  const std::string path = filePath(storageFolder);
  const std::string temp = path + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(storageFolder, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out || !(out.flush())) {
      Logger::LogError("track parts not written to " + temp);
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Logger::LogError("track parts not written to " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  FILELENGTH = static_cast<int32_t>(text.size());
  Logger::Log("written to:");
  Logger::Log(path);
  return true;
}

json DevTrackPartFactory::getTrackpartsFromLocalFile(const std::string& storageFolder) {
  const std::string path = filePath(storageFolder);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Logger::LogError("track parts file not readable: " + path);
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();  // the whole file, whatever was written last
  json parsed = json::parse(buffer.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Logger::LogError("track parts file is not a JSON object: " + path);
    return nullptr;
  }
  return parsed;
}
