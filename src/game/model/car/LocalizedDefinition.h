#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Base of every definition that carries a localisation key ("locakey"); its
// texts are looked up under the key followed by ".title" and ".description".
// Subclasses read the base first and write their own keys first.
class LocalizedDefinition {
 public:
  virtual ~LocalizedDefinition() = default;

  // With no object (nullptr) nothing is read.
  virtual void initFromObject(const nlohmann::json* obj);
  void initFromObject(const nlohmann::json& obj) { initFromObject(&obj); }
  // Writes this definition's keys into obj and returns obj.
  virtual nlohmann::json& getAsObject(nlohmann::json& obj) const;
  // getAsObject into a fresh empty object.
  nlohmann::json toObject() const;
  virtual void dispose();

  const std::optional<std::string>& locaKey() const { return locaKey_; }
  void setLocaKey(std::optional<std::string> key) { locaKey_ = std::move(key); }

 private:
  std::optional<std::string> locaKey_;
};
