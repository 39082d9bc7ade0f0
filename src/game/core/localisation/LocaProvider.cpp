/*
 * Holds the loaded dictionaries by language and serves texts and numbers in the active one. A load
 * runs through a LocaJSONParser; its result is stored here first and then sent on as this
 * provider's own event. Loading alone does not change what is shown: setLanguage has to select the
 * dictionary, which loadForDeviceLanguage does when its file arrives. Text lookups then fill in
 * placeholders or fall back to the key.
 */
#include "core/localisation/LocaProvider.h"

#include <charconv>
#include <cctype>

#include "core/logging/Logger.h"
#include "core/utils/MathHelper.h"
#include "platform/time/Timer.h"

LocaValue::LocaValue(double v) {
  char buf[32];
  // Gives the shortest text that reads back as the same number, whatever the C locale: 5.0 becomes
  // "5" and 0.1 stays "0.1".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  text = ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

void LocaProvider::init() {
  if (!_instance) _instance.reset(new LocaProvider());
}

void LocaProvider::destroyForTests() { _instance.reset(); }

// The active dictionary starts empty rather than null, so lookups need no null check.
LocaProvider::LocaProvider() : _active(std::make_shared<const LocaDictionary>()) {
  // No language file is read yet, so the device's language is not looked up
  // now (that lookup could only fail): the fallback serves, with no texts,
  // until the start-up reads the files and sets the language.
  _language = _fallbackLanguage;
  _numbers = LocaNumberFormat(_language);
}

void LocaProvider::setLanguage(const std::string& code) {
  auto it = _dictionaries.find(code);
  if (it != _dictionaries.end()) {
    _active = it->second;
    _language = code;
  } else {
    auto fallback = _dictionaries.find(_fallbackLanguage);
    if (fallback != _dictionaries.end()) _active = fallback->second;
    Logger::Log("could not find language " + code + "! setting fallback language " + _fallbackLanguage);
    _language = _fallbackLanguage;
  }
  _numbers = LocaNumberFormat(_language);
}

void LocaProvider::loadSomeLocaXML(const std::string& path, const std::string& language) {
  // Parsers serve one load each; drop the ones that are done.
  std::erase_if(_parsers, [](const auto& p) { return !p->loading(); });
  _parsers.push_back(std::make_unique<LocaJSONParser>());
  LocaJSONParser* parser = _parsers.back().get();
  auto finish = [this](platform::Event& e) {
    const LocaEvent result = e.dataAs<LocaEvent>();
    if (e.type == LocaEvent::LOADED_AND_PARSED) {
      // Stored before the event goes out, because listeners such as onLoaded call setLanguage at
      // once. Reloading the active language leaves the old texts in use until setLanguage runs
      // again.
      _dictionaries[result.language] = result.locaDictionary;
    } else {
      Logger::Log("Could not load Localistion!");
    }
    dispatchEventWith(e.type, result);
  };
  parser->addEventListener(LocaEvent::LOADED_AND_PARSED, finish);
  parser->addEventListener(LocaEvent::LOCA_LOAD_ERROR, finish);
  parser->loadLocaXML(path, language);
}

// The code becomes a folder name in the file path, so separators and dots are refused: "pt-BR"
// passes, "a/b" does not.
bool LocaProvider::isPlainLanguageCode(const std::string& code) {
  if (code.empty() || code.size() > 16) return false;
  for (unsigned char c : code) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

void LocaProvider::loadForDeviceLanguage(const std::string& deviceCode, std::function<void(bool ok)> done) {
  const bool plain = isPlainLanguageCode(deviceCode);
  const std::string code = plain ? deviceCode : std::string(RAW);
  if (deviceCode.empty()) {
    Logger::Log("localisation: the device names no language; the raw texts serve");
  } else if (!plain) {
    Logger::LogWarning("localisation: the device language is not a plain language code; the raw texts serve");
  }
  auto listeners = std::make_shared<std::vector<platform::ListenerId>>();
  auto stopListening = [this, listeners] {
    for (auto id : *listeners) removeEventListener(id);
    listeners->clear();
  };
  // Starts true when the first file requested is already the raw one, so that its failure ends the
  // search instead of asking for it again.
  auto triedRaw = std::make_shared<bool>(!plain);
  auto onLoaded = [this, code, done, stopListening, triedRaw](platform::Event& e) {
    // Other loads report through the same provider events; only results for this code count.
    if (e.dataAs<LocaEvent>().language != code) return;
    stopListening();
    setLanguage(code);
    // What the player reads from here on, said once and truly.
    if (code == RAW) Logger::Log("localisation: raw texts");
    else if (*triedRaw) Logger::Log("localisation: language " + code + " has no texts of its own; the raw texts serve");
    else Logger::Log("localisation: language " + code + ", texts from loca/" + code + "/lang.json");
    if (done) done(true);
  };
  auto onError = [this, code, done, stopListening, triedRaw](platform::Event& e) {
    if (e.dataAs<LocaEvent>().language != code) return;
    if (!*triedRaw) {
      *triedRaw = true;
      // The raw file is stored under the device's code. If "pt" has no file, the raw texts become
      // the "pt" dictionary, setLanguage("pt") finds them, and numbers still follow "pt".
      loadSomeLocaXML("loca/raw/lang.json", code);
      return;
    }
    stopListening();
    Logger::LogError("no language file could be read; texts show as their keys");
    if (done) done(false);
  };
  listeners->push_back(addEventListener(LocaEvent::LOADED_AND_PARSED, onLoaded));
  listeners->push_back(addEventListener(LocaEvent::LOCA_LOAD_ERROR, onError));
  loadSomeLocaXML(plain ? "loca/" + code + "/lang.json" : "loca/raw/lang.json", code);
}

// True for a key whose text is empty as well, although getLocaWithArgList treats that text as
// missing.
bool LocaProvider::hasLocaKey(const std::string& key) const { return _active->count(key) != 0; }

std::string LocaProvider::getLocaWithArgs(const std::string& key) const { return getLocaWithArgList(key, {}); }

std::string LocaProvider::getLocaWithArgs(const std::string& key, const LocaArgs& args) const {
  return getLocaWithArgList(key, {args});
}

std::string LocaProvider::getLocaWithArgList(const std::string& key, const std::vector<LocaArgs>& args) const {
  auto it = _active->find(key);
  if (it == _active->end() || it->second.empty()) return _markNotFoundLoca ? "??" + key + "??" : key;
  std::string text = it->second;
  for (const LocaArgs& arg : args) {
    for (const auto& [name, value] : arg) {
      const std::string placeholder = "#" + name + "#";
      // The search resumes after the inserted value, so a value containing its own placeholder
      // cannot loop forever. "#n# of #max#" with n = 3 and max = 5 becomes "3 of 5". Arguments
      // handled later do search the values inserted earlier.
      for (std::size_t pos = text.find(placeholder); pos != std::string::npos;
           pos = text.find(placeholder, pos + value.text.size())) {
        text.replace(pos, placeholder.size(), value.text);
      }
    }
  }
  return text;
}

std::string LocaProvider::formatNumber(double value, bool formatBigNumbers) const {
  if (!formatBigNumbers) return _numbers.format(value);
  // Up to a tenth, then to a tenth of a thousand: 12,345 reads 12.4K.
  double v = MathHelper::roundUp(value, 0.1);
  // Thousands are the only step: 2500000 is written as 2500 thousands with a K. Negative values
  // never reach the limit and are written in full.
  if (v >= 10000) return _numbers.format(MathHelper::roundUp(v / 1000, 0.1)) + "K";
  return _numbers.format(v);
}
