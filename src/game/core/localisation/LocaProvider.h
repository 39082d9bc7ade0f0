#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/localisation/LocaEvent.h"
#include "core/localisation/LocaJSONParser.h"
#include "core/localisation/LocaNumberFormat.h"
#include "platform/events/EventDispatcher.h"

// One value for a "#name#" placeholder, converted the plain way: texts as
// they are, numbers in their shortest decimal form (no locale formatting;
// pass formatNumber's result for that).
struct LocaValue {
  LocaValue(const char* s) : text(s ? s : "") {}
  LocaValue(std::string s) : text(std::move(s)) {}
  LocaValue(int v) : text(std::to_string(v)) {}
  LocaValue(long v) : text(std::to_string(v)) {}
  LocaValue(long long v) : text(std::to_string(v)) {}
  LocaValue(double v);
  std::string text;
};
using LocaArgs = std::map<std::string, LocaValue>;

// Every text the game shows, by key, from the active language's dictionary.
class LocaProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* RAW = "raw";

  static void init();  // once; later calls do nothing
  static LocaProvider* Instance() { return _instance.get(); }
  static void destroyForTests();

  // Loads a file for a code; on success registers it under the code and
  // fires "XML_LOADED_AND_PARSED", else logs and fires "LOCA_LOAD_ERROR".
  void loadSomeLocaXML(const std::string& path, const std::string& language);
  // The start-up load for the device's language code: "loca/<code>/lang.json",
  // else "loca/raw/lang.json" for the same code; then the code is made
  // active. A code that is not a plain language code (letters, digits, "-",
  // "_", at most 16) never builds a path: the raw file is loaded as "raw".
  // done(false) when no file could be read at all; the provider then stays
  // on its empty dictionary and answers every key with the key.
  void loadForDeviceLanguage(const std::string& code, std::function<void(bool ok)> done);
  static bool isPlainLanguageCode(const std::string& code);

  bool hasLocaKey(const std::string& key) const;
  std::string getLocaWithArgs(const std::string& key) const;
  std::string getLocaWithArgs(const std::string& key, const LocaArgs& args) const;
  std::string getLocaWithArgList(const std::string& key, const std::vector<LocaArgs>& args) const;
  // Big-number form: cut down to tenths, then from 10000 on shown in
  // thousands, again cut down to tenths, with "K" (12 301 and 12 399 both
  // read 12.3K). Rounding up would show money the player does not hold.
  std::string formatNumber(double value, bool formatBigNumbers = false) const;
  bool hasLanguage(const std::string& code) const { return _dictionaries.count(code) != 0; }

  const std::string& language() const { return _language; }
  void setLanguage(const std::string& code);
  const std::string& fallbackLanguage() const { return _fallbackLanguage; }
  void setFallbackLanguage(const std::string& code) { _fallbackLanguage = code; }
  bool markNotFoundLoca() const { return _markNotFoundLoca; }
  void setMarkNotFoundLoca(bool on) { _markNotFoundLoca = on; }

 private:
  LocaProvider();
  std::map<std::string, std::shared_ptr<const LocaDictionary>> _dictionaries;
  std::shared_ptr<const LocaDictionary> _active;
  std::string _language;
  std::string _fallbackLanguage = RAW;
  bool _markNotFoundLoca = true;
  LocaNumberFormat _numbers;
  std::vector<std::unique_ptr<LocaJSONParser>> _parsers;
  static inline std::unique_ptr<LocaProvider> _instance;
};
