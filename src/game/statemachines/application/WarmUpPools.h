#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/pool/ObjectPool.h"

// The factories of the pooled classes, by pool id. A class that is not part
// of the game yet has no factory; its pool is made once one is registered.
class WarmUpPools {
 public:
  struct Entry {
    const char* id;
    bool canBeFlushed;
  };
  // The nineteen pools in the order they are made.
  static const Entry* entries(std::size_t& count);
  // The pooled classes the game has: 18 of the 19 (the invisible track
  // mesh pool only exists, as its meshes need a surface type; the chat
  // message view is not part of the game yet).
  static void installDefaultFactories();
  static void registerFactory(const std::string& poolId, ObjectPool::Factory factory) {
    factories()[poolId] = std::move(factory);
  }
  static std::map<std::string, ObjectPool::Factory>& factories() {
    static std::map<std::string, ObjectPool::Factory> f;
    return f;
  }
};
