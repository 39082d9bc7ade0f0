/*
 * Reads a language file into a dictionary of texts and reports the result as an event. The file is
 * read and parsed inside loadLocaXML; only the event waits for the timer, which gives the caller
 * time to add listeners after the call.
 */
#include "core/localisation/LocaJSONParser.h"

#include <stdexcept>

#include "core/logging/Logger.h"
#include "platform/files/Files.h"
#include "platform/json/JsonRead.h"
#include "platform/time/Timer.h"

LocaJSONParser::~LocaJSONParser() {
  // The waiting call holds a raw pointer to this parser, so it must not outlive it.
  if (_pending) platform::cancelDelayedCall(_pending);
}

LocaDictionary LocaJSONParser::parse(const std::string& text) {
  LocaDictionary dictionary;
  platform::JsonParseResult parsed = platform::JsonRead::parse(text);
  if (!parsed.ok) {
    Logger::LogError("language file: " + parsed.error);
    return dictionary;
  }
  if (!parsed.value.is_object()) {
    Logger::LogError("language file: the top level is not an object");
    return dictionary;
  }
  for (auto it = parsed.value.begin(); it != parsed.value.end(); ++it) {
    if (it.value().is_string()) dictionary[it.key()] = it.value().get<std::string>();
  }
  return dictionary;
}

void LocaJSONParser::loadLocaXML(const std::string& path, const std::string& language) {
  if (_loading) {
    throw std::logic_error(
        "Loading is in progress. Wait for the file to finish by the LocaEvent.XML_LOADED_AND_PARSED Event!");
  }
  _loading = true;
  platform::TextResult file = platform::Files::readText(platform::Files::inApplicationFolder(path));
  LocaEvent result;
  // Passed through untouched, so that listeners can tell which load a result belongs to.
  result.language = language;
  if (file.ok) {
    result.type = LocaEvent::LOADED_AND_PARSED;
    result.locaDictionary = std::make_shared<const LocaDictionary>(parse(file.text));
  } else {
    result.type = LocaEvent::LOCA_LOAD_ERROR;
  }
  _pending = platform::delayedCall(1, [this, result] {
    // Both are cleared before the event, so a listener that calls loadLocaXML again is not
    // refused.
    _pending = 0;
    _loading = false;
    dispatchEventWith(result.type, result);
  });
}
