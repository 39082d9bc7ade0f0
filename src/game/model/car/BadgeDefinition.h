/*
 * Keeps a badge's graphic path, position and minimum client version between reading and writing
 * JSON. Reading overwrites all three and accepts null; writing fills the caller's object and
 * returns that same object.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/utils/Vec2.h"

// A badge carried by a car and written back; nothing draws it.
class BadgeDefinition {
 public:
  void initFromObject(const nlohmann::json* obj);
  // Other keys already in obj are left as they were.
  nlohmann::json& getAsObject(nlohmann::json& obj) const;

  const std::optional<std::string>& gfxPath() const { return gfxPath_; }
  void setGfxPath(std::optional<std::string> v) { gfxPath_ = std::move(v); }
  const Vec2& position() const { return position_; }
  void setPosition(const Vec2& v) { position_ = v; }
  int32_t minClientVersion() const { return minClientVersion_; }
  void setMinClientVersion(int32_t v) { minClientVersion_ = v; }

 private:
  std::optional<std::string> gfxPath_;
  Vec2 position_;
  int32_t minClientVersion_ = 0;
};
