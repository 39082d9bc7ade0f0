#include "platform/app/Pollers.h"

#include <algorithm>
#include <vector>

#include "platform/events/Guard.h"

namespace platform {
namespace {
struct PollerEntry {
  PollerId id;
  std::function<void()> fn;
};
std::vector<PollerEntry>& pollers() {
  static std::vector<PollerEntry> v;
  return v;
}
}  // namespace

PollerId registerPoller(std::function<void()> poll) {
  static PollerId next = 1;
  PollerId id = next++;
  pollers().push_back({id, std::move(poll)});
  return id;
}

void unregisterPoller(PollerId id) {
  auto& v = pollers();
  v.erase(std::remove_if(v.begin(), v.end(), [id](const PollerEntry& e) { return e.id == id; }), v.end());
}

void runPollers() {
  std::vector<PollerEntry> snapshot = pollers();  // a poller may (un)register others
  for (auto& p : snapshot) {
    guarded("poller", [&] { p.fn(); });
  }
}

}  // namespace platform
