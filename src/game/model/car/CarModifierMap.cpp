/*
 * Stores item effects in a tree with one level per path segment and adds them up on request.
 * updateMap rebuilds the tree from the full item list, so an expired effect vanishes by being left
 * out of the next call.
 */
#include "model/car/CarModifierMap.h"

namespace {
// "engine.maxpower" gives "engine" and "maxpower"; two dots in a row give an empty segment between
// them.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (true) {
    auto dot = path.find('.', start);
    out.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}
}  // namespace

CarModifierMap::CarModifierMap() : _mmap(std::make_unique<Node>()) {}
CarModifierMap::~CarModifierMap() = default;

void CarModifierMap::updateMap(const std::vector<ModifierSource>& stackedItems) {
  // The new root also makes the map usable again after dispose.
  _mmap = std::make_unique<Node>();
  for (const auto& item : stackedItems) {
    if (!item.modifier.empty()) add(item);
  }
}

void CarModifierMap::add(const ModifierSource& item) {
  Node* node = _mmap.get();
  for (const auto& segment : splitPath(item.modifier)) {
    // operator[] inserts a null child for a new segment, which the next line fills.
    auto& child = node->children[segment];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
  }
  node->items.push_back(item);
}

// For a base of 200, a "percent" item of 0.1 and a plain item of 5 give 20 + 5 = 25. A path ending
// at an inner node, such as "engine" above, exists without items and gives 0, not defaultValue.
double CarModifierMap::getModifierValue(const std::vector<std::string>& stringPath, double originalValue,
                                        double defaultValue) const {
  const Node* node = _mmap.get();
  if (!node) return defaultValue;
  for (const auto& segment : stringPath) {
    auto it = node->children.find(segment);
    if (it == node->children.end()) return defaultValue;
    node = it->second.get();
  }
  double sum = 0.0;
  for (const auto& item : node->items) {
    sum += item.valueType == "percent" ? originalValue * item.value : item.value;
  }
  return sum;
}

void CarModifierMap::dispose() { _mmap.reset(); }
