/*
 * Keeps two optional texts that are filled at construction and read through const references.
 */
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A player as seen in lists: id and name.
class BasePlayerModel {
 public:
  BasePlayerModel() = default;
  explicit BasePlayerModel(const nlohmann::json* data);
  explicit BasePlayerModel(const nlohmann::json& data) : BasePlayerModel(&data) {}
  // Virtual, so that a derived model can be deleted through a base pointer.
  virtual ~BasePlayerModel() = default;

  const std::optional<std::string>& id() const { return id_; }
  const std::optional<std::string>& playername() const { return playername_; }

 private:
  std::optional<std::string> id_, playername_;
};
