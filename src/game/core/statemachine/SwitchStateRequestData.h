#pragma once
#include <any>
#include <string>

// The payload of a switch request: the transition name and its data.
class SwitchStateRequestData {
 public:
  SwitchStateRequestData(std::string transition, std::any data = {})
      : _transition(std::move(transition)), _data(std::move(data)) {}
  const std::string& transition() const { return _transition; }
  const std::any& data() const { return _data; }

 private:
  std::string _transition;
  std::any _data;
};
