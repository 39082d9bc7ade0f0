/*
 * Builds the error record from a server reply or from given parts, and turns it into text. Absent
 * and null fields stay empty, which isError relies on to tell an error from an ordinary reply.
 */
#include "serverapi/ServerError.h"

#include <nlohmann/json.hpp>

#include "model/ModelJson.h"

namespace {
// A "msg" of 42 becomes the text "42", while a null one counts as absent.
std::optional<std::string> presentText(const nlohmann::json& obj, const char* key) {
  const nlohmann::json* v = ModelJson::find(obj, key);
  if (!v || v->is_null()) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  return v->dump();  // present but not text still counts as present
}
}  // namespace

ServerError::ServerError(const nlohmann::json& obj)
    : _code(ModelJson::readInt(obj, "code")),
      _msg(presentText(obj, "msg")),
      _service(presentText(obj, "service")),
      _type(presentText(obj, "type")) {}

ServerError::ServerError(std::string msg, std::string service, std::string type, int32_t code)
    : _code(code), _msg(std::move(msg)), _service(std::move(service)), _type(std::move(type)) {}

std::string ServerError::getAsTFString() const {
  auto part = [](const std::optional<std::string>& s) { return s ? *s : std::string("null"); };
  return part(_msg) + "\n" + part(_service) + "\n" + part(_type);
}
