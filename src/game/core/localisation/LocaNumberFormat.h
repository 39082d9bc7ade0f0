#pragma once
#include <string>

// Numbers the way a language writes them: digit grouping, its decimal mark,
// at most three fraction digits (rounded), trailing zeros dropped. A code
// it does not know formats like English.
class LocaNumberFormat {
 public:
  explicit LocaNumberFormat(const std::string& languageCode = "");
  std::string format(double value) const;

 private:
  std::string _group = ",";
  std::string _decimal = ".";
};
