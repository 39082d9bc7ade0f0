#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// A reference to an item with a count ({"tid" or "id", "stack"}).
class SimpleItem {
 public:
  SimpleItem() = default;
  explicit SimpleItem(const nlohmann::json& data);
  SimpleItem(std::string id, int32_t stack) : id_(std::move(id)), stack_(stack) {}
  virtual ~SimpleItem() = default;

  // "tid" when present and not empty, otherwise "id"; empty when neither.
  const std::string& id() const { return id_; }
  int32_t stack() const { return stack_; }
  void setStack(int32_t stack) { stack_ = stack; }

  // The request-body form {"id", "stack"}.
  nlohmann::json getAsObject() const;
  virtual void dispose() {}

 protected:
  std::string id_;
  int32_t stack_ = 0;
};
