#pragma once
#include <string>

// An object kept in a pool: the pool calls onGotActive right before handing
// it out and onReturnedToPool when it comes back; poolId names the pool it
// belongs to, so giving it back finds that pool.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void onGotActive() = 0;
  virtual void onReturnedToPool() = 0;
  virtual void dispose() = 0;
  virtual std::string poolId() const = 0;
};
