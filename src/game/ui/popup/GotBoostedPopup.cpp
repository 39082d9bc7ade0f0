/*
 * Checks a boost push message and builds the popup from the checked result. check tests the type,
 * then the text keys, then the parameters, and a failure in one of these drops the message; a
 * missing or malformed sender id merely costs the boost-back button. The constructor does no
 * checks of its own, so it should be given what check returned.
 */
#include "ui/popup/GotBoostedPopup.h"

#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "ui/UIHooks.h"

namespace {
// Printable text only, without the placeholder mark, cut to its room.
std::optional<std::string> plainParam(const nlohmann::json& v) {
  std::string text;
  if (v.is_string()) {
    text = v.get<std::string>();
  } else if (v.is_number_integer()) {
    // Must come before the general number test, which is true for integers as well; 5 thus becomes
    // "5" without passing through a double.
    text = std::to_string(v.get<long long>());
  } else if (v.is_number()) {
    text = LocaValue(v.get<double>()).text;
  } else {
    // Booleans, nulls, arrays and objects end here.
    return std::nullopt;
  }
  std::string out;
  for (unsigned char c : text) {
    // Dropping '#' keeps a value from bringing its own placeholder into the text: "A#1" becomes
    // "A1".
    if (c < 0x20 || c == 0x7F || c == '#') continue;
    out += static_cast<char>(c);
  }
  if (out.size() > GotBoostedPopup::MAX_PARAM_LENGTH) {
    // The limit counts bytes, so the cut can fall inside a UTF-8 character. The loop removes
    // trailing continuation bytes and the line after it the lead byte, which leaves no half
    // character. A multi-byte character ending exactly at the limit goes too, so the result can be
    // a few bytes shorter.
    out.resize(GotBoostedPopup::MAX_PARAM_LENGTH);
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
  }
  return out;
}

// A flat map of plain values; none when the parameters are of another shape.
std::optional<std::map<std::string, std::string>> plainParams(const nlohmann::json& params) {
  std::map<std::string, std::string> out;
  // Missing parameters count as an empty map, not as an error.
  if (params.is_null()) return out;
  if (!params.is_object()) return std::nullopt;
  for (auto it = params.begin(); it != params.end(); ++it) {
    auto value = plainParam(it.value());
    // One unsuitable value rejects the whole map, so a text is not shown with gaps.
    if (!value) return std::nullopt;
    out[it.key()] = *value;
  }
  return out;
}

bool knownKey(const std::optional<std::string>& key) {
  LocaProvider* loca = LocaProvider::Instance();
  // Without a LocaProvider no key is known, and check then drops the message.
  return key && !key->empty() && loca && loca->hasLocaKey(*key);
}
}  // namespace

bool GotBoostedPopup::isPlayerId(const std::string& id) {
  // The length must be from 1 to MAX_ID_LENGTH. The loop reads unsigned chars because isalnum is
  // undefined for negative values.
  if (id.empty() || id.size() > MAX_ID_LENGTH) return false;
  for (unsigned char c : id)
    if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
  return true;
}

std::optional<GotBoostedPopup::Checked> GotBoostedPopup::check(const FCMMessage& m) {
  // A message without a type is treated as "" and fails here.
  if (m.type().value_or("") != "boost") {
    Logger::LogWarning("push message dropped: type is not \"boost\"");
    return std::nullopt;
  }
  if (!knownKey(m.title()) || !knownKey(m.description())) {
    Logger::LogWarning("push message dropped: unknown title or description key");
    return std::nullopt;
  }
  auto titleParams = plainParams(m.titleParams());
  auto descriptionParams = plainParams(m.descriptionParams());
  if (!titleParams || !descriptionParams) {
    Logger::LogWarning("push message dropped: parameters are not a flat map of texts");
    return std::nullopt;
  }
  Checked out;
  // Both keys can be dereferenced because knownKey has confirmed that they are present.
  out.title = UILoca::text(*m.title(), *titleParams);
  out.description = UILoca::text(*m.description(), *descriptionParams);
  if (m.targetplayerid() && isPlayerId(*m.targetplayerid())) {
    out.targetPlayerId = m.targetplayerid();
  } else {
    Logger::LogWarning("push message: no valid sender id, shown without the boost-back button");
  }
  return out;
}

GotBoostedPopup::GotBoostedPopup(const Checked& message)
    : MechanicPopup(message.title, message.description, false), _target(message.targetPlayerId) {
  addButton(UILoca::text("button.ok"), [this](KButton&) { close(); });
  if (_target) {
    addButton(UILoca::text("button.boostback"), [this](KButton&) {
      // The id is read from the popup's own copy, and the request goes out before the popup
      // closes.
      StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_playerinfo", *_target);
      close();
    });
  }
}
