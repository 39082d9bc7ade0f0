#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "model/Resources.h"
#include "model/car/LocalizedDefinition.h"

// Base of the five car parts: graphics, upgrade level and price. The type read
// from "type" replaces the one given to the constructor, also when missing.
class CarPartDefinition : public LocalizedDefinition {
 public:
  static constexpr const char* TYPE_BODY = "body";
  static constexpr const char* TYPE_ENGINE = "engine";
  static constexpr const char* TYPE_BRAKES = "brakes";
  static constexpr const char* TYPE_AXLES = "axles";
  static constexpr const char* TYPE_TIRE = "tire";

  explicit CarPartDefinition(std::string type) : type_(std::move(type)) {}

  using LocalizedDefinition::initFromObject;
  // With no object the base reads nothing and every other field takes its missing value.
  void initFromObject(const nlohmann::json* obj) override;
  using LocalizedDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;
  void dispose() override;

  const std::optional<std::string>& type() const { return type_; }
  const std::optional<std::string>& gfxPath() const { return gfxPath_; }
  void setGfxPath(std::optional<std::string> v) { gfxPath_ = std::move(v); }
  const std::optional<std::string>& colorGFX() const { return colorGFX_; }
  void setColorGFX(std::optional<std::string> v) { colorGFX_ = std::move(v); }
  uint32_t color() const { return color_; }
  void setColor(uint32_t v) { color_ = v; }
  int32_t level() const { return level_; }
  void setLevel(int32_t v) { level_ = v; }
  int32_t maxLevel() const { return maxLevel_; }
  void setMaxLevel(int32_t v) { maxLevel_ = v; }
  double gfxScale() const { return gfxScale_; }
  void setGfxScale(double v) { gfxScale_ = v; }
  double currentProgressValue() const { return currentProgressValue_; }
  double nextProgressValue() const { return nextProgressValue_; }
  const Resources& upgradeCost() const { return upgradeCost_; }
  int32_t aniSteps() const { return aniSteps_; }

 protected:
  // The object to read the part's own keys from: obj, or an empty object.
  static const nlohmann::json& orEmpty(const nlohmann::json* obj);

 private:
  std::optional<std::string> type_, gfxPath_, colorGFX_;
  uint32_t color_ = 0;
  int32_t level_ = 0, maxLevel_ = 0, aniSteps_ = 0;
  double gfxScale_ = 1;
  double currentProgressValue_ = 0, nextProgressValue_ = 0;
  Resources upgradeCost_;
};
