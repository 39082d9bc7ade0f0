// The item catalogue reply ("getavailableitems"): the reply's bounds, the
// catalogue as the game reads it and the lists the shop and the track
// building take from it.
#include "FuzzInput.h"
#include "model/ItemCollection.h"
#include "serverapi/ReplyLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply || !ReplyLimits::items(*reply).empty()) return 0;
  ItemCollection items(*reply);
  (void)items.getGadgetItems();
  (void)items.getBoosterItems();
  (void)items.getItem("gadget", "coin");
  (void)items.getGadgetCount("gadget", "coin");
  for (const auto& item : items.allItems()) {
    if (item) (void)items.getGadgetCountById(item->id());
  }
  return 0;
}
