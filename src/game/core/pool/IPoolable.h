#pragma once
#include <string>

// An object kept in a pool. The pool calls onGotActive right before it hands
// the object out and onReturnedToPool when it comes back; giving it back
// finds the pool by poolId.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void onGotActive() = 0;
  virtual void onReturnedToPool() = 0;
  virtual void dispose() = 0;
  virtual std::string poolId() const = 0;
};
