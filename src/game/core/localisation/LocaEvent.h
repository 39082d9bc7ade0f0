#pragma once
#include <map>
#include <memory>
#include <string>

using LocaDictionary = std::map<std::string, std::string>;

// The result of loading one language file; it travels as the data of the
// events "XML_LOADED_AND_PARSED" and "LOCA_LOAD_ERROR".
struct LocaEvent {
  static constexpr const char* LOADED_AND_PARSED = "XML_LOADED_AND_PARSED";
  static constexpr const char* LOCA_LOAD_ERROR = "LOCA_LOAD_ERROR";

  std::string type;
  std::shared_ptr<const LocaDictionary> locaDictionary;  // empty on LOCA_LOAD_ERROR
  std::string language;
};
