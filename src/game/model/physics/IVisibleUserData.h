#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/physics/BodyToDisplayObjectAdapter.h"

// A record whose body is mirrored on screen through an adapter.
class IVisibleUserData {
 public:
  virtual ~IVisibleUserData() = default;
  virtual const std::optional<std::string>& tag() const = 0;
  virtual const std::shared_ptr<BodyToDisplayObjectAdapter>& viewAdapter() const = 0;
  virtual void setViewAdapter(std::shared_ptr<BodyToDisplayObjectAdapter> adapter) = 0;
};
