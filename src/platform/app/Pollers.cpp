/*
 * Keeps two process-wide lists: callbacks to run once per pass, and predicates that tell whether
 * outside work is pending. Each list has its own id counter, so the same number can occur in both
 * and an id must go back to the unregister function of its own list. Nothing here locks, so all
 * callers must be on one thread.
 */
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
struct WorkEntry {
  PollerId id;
  std::function<bool()> busy;
};
std::vector<WorkEntry>& outsideWork() {
  static std::vector<WorkEntry> v;
  return v;
}
}  // namespace

PollerId registerOutsideWork(std::function<bool()> busy) {
  static PollerId next = 1;
  PollerId id = next++;
  outsideWork().push_back({id, std::move(busy)});
  return id;
}

void unregisterOutsideWork(PollerId id) {
  auto& v = outsideWork();
  v.erase(std::remove_if(v.begin(), v.end(), [id](const WorkEntry& e) { return e.id == id; }), v.end());
}

bool outsideWorkBusy() {
  // Stops at the first busy entry, so later predicates may not be asked. It walks the live list,
  // so a predicate must not register or unregister outside work; an empty function counts as idle.
  for (const auto& w : outsideWork())
    if (w.busy && w.busy()) return true;
  return false;
}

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
  // A poller may (un)register others: walk the ids of a snapshot and skip
  // any whose entry is gone by the time its turn comes.
  std::vector<PollerId> ids;
  for (const auto& p : pollers()) ids.push_back(p.id);
  for (PollerId id : ids) {
    auto& v = pollers();
    auto it = std::find_if(v.begin(), v.end(), [id](const PollerEntry& e) { return e.id == id; });
    if (it == v.end()) continue;
    // Copied so that a poller can unregister itself while it runs.
    std::function<void()> fn = it->fn;
    guarded("poller", [&] { fn(); });
  }
}

}  // namespace platform
