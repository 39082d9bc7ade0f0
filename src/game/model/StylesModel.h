#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The tricks and pickups of one race, sent as "styles" with the finish.
class StylesModel {
 public:
  StylesModel() = default;
  // Reads the "styles" form back (for the development server and tests).
  explicit StylesModel(const nlohmann::json& data);

  // {"frontflips", "backflips", "airtime", "landings", "resourcebuildings", "collected"};
  // every key always present.
  nlohmann::json getAsObject() const;
  void dispose() { collected_.clear(); }

  double frontflips() const { return frontflips_; }
  void setFrontflips(double v) { frontflips_ = v; }
  double backflips() const { return backflips_; }
  void setBackflips(double v) { backflips_ = v; }
  // Seconds of each counted flight, in landing order.
  std::vector<double>& airtimes() { return airtimes_; }
  const std::vector<double>& airtimes() const { return airtimes_; }
  std::vector<int32_t>& landings() { return landings_; }
  const std::vector<int32_t>& landings() const { return landings_; }
  int32_t resourceBuildings() const { return resourceBuildings_; }
  void setResourceBuildings(int32_t v) { resourceBuildings_ = v; }
  // Collected count per item id.
  std::map<std::string, double>& collected() { return collected_; }
  const std::map<std::string, double>& collected() const { return collected_; }
  void addCollected(const std::string& itemId) { collected_[itemId] += 1; }

 private:
  double frontflips_ = 0;
  double backflips_ = 0;
  std::vector<double> airtimes_;
  std::vector<int32_t> landings_;
  int32_t resourceBuildings_ = 0;
  std::map<std::string, double> collected_;
};
