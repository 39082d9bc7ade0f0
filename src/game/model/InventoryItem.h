#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/Resources.h"
#include "model/SimpleItem.h"

// One item of the catalogue, or an owned item decorated from it. Texts the
// server left out are std::nullopt.
class InventoryItem : public SimpleItem {
 public:
  explicit InventoryItem(const nlohmann::json& data);

  const std::optional<std::string>& type() const { return type_; }  // "gadget" | "caritem"
  const std::optional<std::string>& subType() const { return subType_; }
  bool buyable() const { return buyable_; }
  const std::optional<std::string>& image() const { return image_; }
  bool isPoolAni() const { return isPoolAni_; }
  double value() const { return value_; }
  const std::optional<std::string>& valueType() const { return valueType_; }
  const std::optional<std::string>& modifier() const { return modifier_; }
  double trackValue() const { return trackValue_; }
  const Resources& getCost() const { return cost_; }
  const Resources& resourceOnCollect() const { return resourceOnCollect_; }
  double duration() const { return duration_; }  // seconds; <= 0 means no timed effect
  void setDuration(double seconds) { duration_ = seconds; }
  int32_t availableAtLevel() const { return availableAtLevel_; }
  double winningchance() const { return winningchance_; }
  const std::optional<std::string>& animationImage() const { return animationImage_; }
  int32_t animationSteps() const { return animationSteps_; }
  bool activateByPlayer() const { return activateByPlayer_; }
  int32_t group() const { return group_; }
  int32_t groupPriority() const { return groupPriority_; }
  const std::optional<std::string>& locaTitle() const { return locaTitle_; }
  const std::optional<std::string>& locaDescription() const { return locaDescription_; }
  bool cantStack() const { return cantStack_; }

  // The object the item was built from.
  const nlohmann::json& source() const { return source_; }
  // A new item built again from the source object, with this item's current stack.
  std::shared_ptr<InventoryItem> clone() const;
  void dispose() override {}

 private:
  nlohmann::json source_;
  std::optional<std::string> type_, subType_, image_, valueType_, modifier_, animationImage_, locaTitle_,
      locaDescription_;
  bool buyable_ = true;
  bool isPoolAni_ = false;
  double value_;
  double trackValue_;
  Resources cost_, resourceOnCollect_;
  double duration_ = -1;
  int32_t availableAtLevel_ = 0;
  double winningchance_ = 0;
  int32_t animationSteps_ = 0;
  bool activateByPlayer_ = false;
  int32_t group_ = 0;
  int32_t groupPriority_ = 0;
  bool cantStack_ = false;
};
