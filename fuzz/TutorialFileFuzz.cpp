// The tutorial file ("tutorial/tutorial.json"): parsed as the tutorial
// context parses it, then every sequence and step built as the game builds
// them, with none of them finished and then with every other one finished.
#include "FuzzInput.h"
#include "tutorial/TutorialModel.h"
#include "tutorial/TutorialSequence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> file = fuzzinput::reply(data, size);
  if (!file || !file->is_array()) return 0;
  {
    TutorialModel model(*file, [](const std::string&) { return false; });
    model.dispose();
  }
  bool flip = false;
  TutorialModel model(*file, [&flip](const std::string&) { return flip = !flip; });
  (void)model.inactiveIds();
  model.dispose();
  return 0;
}
