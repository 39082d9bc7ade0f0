// A language file ("loca/<code>/lang.json"): the dictionary as the game reads
// it, and each key and text through the checks the game puts them through.
#include "FuzzInput.h"
#include "core/localisation/LocaJSONParser.h"
#include "core/localisation/LocaProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzinput::quietLog();
  const LocaDictionary dictionary = LocaJSONParser::parse(std::string(fuzzinput::text(data, size)));
  for (const auto& [key, text] : dictionary) (void)LocaProvider::isPlainLanguageCode(key);
  return 0;
}
