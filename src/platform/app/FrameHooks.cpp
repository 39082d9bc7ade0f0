/*
 * Keeps the frame callbacks in one process-wide list, in order of registration, and runs them by
 * id so that the list may change during a pass. Ids come from a single rising counter, so a
 * removed hook's id does not turn up on a later one.
 */
#include "platform/app/FrameHooks.h"

#include <algorithm>
#include <vector>

#include "platform/events/Guard.h"

namespace platform {
namespace {
struct Hook {
  FrameHookId id;
  std::function<void(double)> fn;
};
std::vector<Hook>& hooks() {
  static std::vector<Hook> h;
  return h;
}
FrameHookId g_next = 1;
}  // namespace

FrameHookId addFrameHook(std::function<void(double)> hook) {
  FrameHookId id = g_next++;
  hooks().push_back({id, std::move(hook)});
  return id;
}

void removeFrameHook(FrameHookId id) {
  auto& h = hooks();
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void runFrameHooks(double seconds) {
  // A hook added during the pass has no id in this snapshot and first runs in the next pass.
  std::vector<FrameHookId> ids;
  for (const auto& h : hooks()) ids.push_back(h.id);
  for (FrameHookId id : ids) {
    auto& h = hooks();
    auto it = std::find_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; });
    if (it == h.end()) continue;
    // The copy keeps the callable alive if the hook removes itself or an addition reallocates the
    // vector.
    auto fn = it->fn;
    guarded("frame hook", [&] { fn(seconds); });
  }
}

}  // namespace platform
