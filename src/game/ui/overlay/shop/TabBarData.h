#pragma once
#include <string>

// One tab of a tab bar: its id and its text (already localised).
struct TabBarData {
  std::string id;
  std::string loca;
};
