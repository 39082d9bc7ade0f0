#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

// One timed item effect as the modifier tree needs it: the dotted path it
// changes ("engine.maxpower"), its value and whether that value is relative.
struct ModifierSource {
  std::string id;
  std::string modifier;  // dotted path; empty = changes nothing
  double value = 0.0;
  std::string valueType;  // "percent" marks a relative value
};

// Tree of active item effects keyed by path segment. A node where an item's
// path ends lists that item; asking for a path sums the contributions of the
// items listed there ("percent" items give base x value, others value).
class CarModifierMap {
 public:
  CarModifierMap();
  ~CarModifierMap();

  // Forgets the whole tree, then adds every item with a non-empty modifier.
  void updateMap(const std::vector<ModifierSource>& stackedItems);

  // The sum of the contributions at the path, or defaultValue when the path
  // is not in the tree. Never the base plus the contributions.
  double getModifierValue(const std::vector<std::string>& stringPath, double originalValue, double defaultValue) const;

  void dispose();

 private:
  struct Node {
    std::map<std::string, std::unique_ptr<Node>> children;
    std::vector<ModifierSource> items;
  };
  void add(const ModifierSource& item);
  std::unique_ptr<Node> _mmap;
};
