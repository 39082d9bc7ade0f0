#pragma once
#include <string>

#include "core/localisation/LocaEvent.h"
#include "platform/events/EventDispatcher.h"

// Loads one language file (a flat JSON object of key to text, relative to
// the application folder) and fires "XML_LOADED_AND_PARSED" with the
// dictionary, or "LOCA_LOAD_ERROR" when the file cannot be read. The result
// arrives on the next timer pass, never inside the call. Text that is not
// valid JSON is logged and counts as a loaded, empty dictionary. Values that
// are not texts are skipped.
class LocaJSONParser : public platform::EventDispatcher {
 public:
  ~LocaJSONParser() override;
  // Throws std::logic_error while a load of this parser is in progress.
  void loadLocaXML(const std::string& path, const std::string& language = "");
  bool loading() const { return _loading; }

  static LocaDictionary parse(const std::string& text);

 private:
  bool _loading = false;
  std::uint64_t _pending = 0;
};
