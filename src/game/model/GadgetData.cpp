/*
 * Reads a gadget placement from a JSON object and writes it back under the same two keys.
 */
#include "model/GadgetData.h"

#include "model/ModelJson.h"

GadgetData::GadgetData(const nlohmann::json& data)
    : id_(ModelJson::readText(data, "tid")), indexPosition_(ModelJson::readInt(data, "indpos")) {}

nlohmann::json GadgetData::getAsObject() const {
  return nlohmann::json{{"tid", ModelJson::text(id_)}, {"indpos", indexPosition_}};
}
