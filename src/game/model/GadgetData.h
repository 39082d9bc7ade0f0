#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One gadget placement on a track part: which catalogue gadget stands on which
// detail segment (counted within the part; in a moved copy, within the track).
class GadgetData {
 public:
  GadgetData() = default;
  explicit GadgetData(const nlohmann::json& data);
  GadgetData(std::string id, int32_t indexPosition) : id_(std::move(id)), indexPosition_(indexPosition) {}

  const std::optional<std::string>& id() const { return id_; }
  int32_t indexPosition() const { return indexPosition_; }
  void setIndexPosition(int32_t index) { indexPosition_ = index; }

  // {"tid", "indpos"}.
  nlohmann::json getAsObject() const;

 private:
  std::optional<std::string> id_;
  int32_t indexPosition_ = 0;
};
