/*
 * Reads id and name from JSON; a null pointer leaves both absent.
 */
#include "model/BasePlayerModel.h"

#include "model/ModelJson.h"

BasePlayerModel::BasePlayerModel(const nlohmann::json* data) {
  if (data == nullptr) return;
  id_ = ModelJson::readText(*data, "_id");
  playername_ = ModelJson::readText(*data, "playername");
}
