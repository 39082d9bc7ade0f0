/*
 * Reads an item reference from JSON, preferring a non-empty "tid" over "id", and writes it back
 * under "id" whichever key supplied it.
 */
#include "model/SimpleItem.h"

#include "model/ModelJson.h"

SimpleItem::SimpleItem(const nlohmann::json& data) {
  auto tid = ModelJson::readText(data, "tid");
  if (tid && !tid->empty()) {
    id_ = *tid;
  } else {
    id_ = ModelJson::readText(data, "id").value_or("");
  }
  stack_ = ModelJson::readInt(data, "stack");
}

nlohmann::json SimpleItem::getAsObject() const { return nlohmann::json{{"id", id_}, {"stack", stack_}}; }
