#include "platform/time/Timer.h"

#include <algorithm>
#include <map>

#include "platform/events/Guard.h"
#include "platform/time/Clock.h"

namespace platform {

struct TimerScheduler::Impl {
  struct Entry {
    double due = 0;
    Timer* timer = nullptr;      // repeating timer, or
    std::function<void()> once;  // a delayed call
  };
  std::map<std::uint64_t, Entry> entries;  // key = scheduling sequence
  std::uint64_t nextKey = 1;

  std::uint64_t add(Entry e) {
    std::uint64_t k = nextKey++;
    entries.emplace(k, std::move(e));
    return k;
  }
  // Removes an entry. A delayed call's captures may own objects whose
  // destructors cancel other calls or stop timers: the entry leaves the map
  // first and is destroyed once the map is whole again.
  void drop(std::uint64_t key) {
    auto node = entries.extract(key);
    (void)node;
  }
};

TimerScheduler& TimerScheduler::instance() {
  static TimerScheduler s;
  return s;
}

TimerScheduler::Impl* TimerScheduler::impl() {
  static Impl i;
  return &i;
}
const TimerScheduler::Impl* TimerScheduler::impl() const { return const_cast<TimerScheduler*>(this)->impl(); }

namespace {
// A due time counts as reached a microsecond early: on a clock that moves a
// frame (1000/60 ms) at a time, a timer of whole frames then fires on the
// same frame wherever it was started, not a frame late when the sum of the
// frames rounds a hair below the due time.
constexpr double DUE_TOLERANCE_MS = 1e-3;

int wholeMs(double ms) {
  int v = static_cast<int>(ms);
  return v < 1 ? 1 : v;
}
}  // namespace

Timer::Timer(double intervalMs, int repeatCount) : _interval(wholeMs(intervalMs)), _repeatCount(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::setInterval(double intervalMs) { _interval = wholeMs(intervalMs); }

void Timer::start() {
  if (_running) return;
  _running = true;
  TimerScheduler::Impl::Entry e;
  e.due = Clock::counterMs() + _interval;
  e.timer = this;
  _entry = TimerScheduler::instance().impl()->add(std::move(e));
}

void Timer::stop() {
  if (_entry) TimerScheduler::instance().impl()->drop(_entry);
  _entry = 0;
  _running = false;
  _count = 0;
}

DelayedCallId delayedCall(double delayMs, std::function<void()> fn) {
  TimerScheduler::Impl::Entry e;
  e.due = Clock::counterMs() + wholeMs(delayMs);
  e.once = std::move(fn);
  return TimerScheduler::instance().impl()->add(std::move(e));
}

void cancelDelayedCall(DelayedCallId id) {
  if (id) TimerScheduler::instance().impl()->drop(id);
}

void TimerScheduler::poll() {
  Impl* s = impl();
  const double now = Clock::counterMs();
  // Each entry fires at most once per poll; collect the due keys first.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& [key, e] : s->entries) {
    if (e.due <= now + DUE_TOLERANCE_MS) due.emplace_back(e.due, key);
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, key] : due) {
    auto it = s->entries.find(key);
    if (it == s->entries.end()) continue;  // cancelled by an earlier callback
    if (!it->second.timer) {
      std::function<void()> fn = std::move(it->second.once);
      s->entries.erase(it);
      guarded("delayed call", [&] {
        if (fn) fn();
      });
      continue;
    }
    Timer* t = it->second.timer;
    t->_count++;
    const bool last = t->_repeatCount > 0 && t->_count >= t->_repeatCount;
    if (last) {
      s->entries.erase(it);
      t->_entry = 0;
      t->_running = false;
    } else {
      it->second.due = when + t->_interval;
    }
    // Copies: the callback may destroy t.
    std::function<void()> tick = t->onTick;
    std::function<void()> complete = last ? t->onComplete : nullptr;
    guarded("timer tick", [&] {
      if (tick) tick();
    });
    if (complete) guarded("timer complete", [&] { complete(); });
  }
}

double TimerScheduler::msUntilNext() const {
  const Impl* s = impl();
  if (s->entries.empty()) return -1;
  double best = s->entries.begin()->second.due;
  for (const auto& [k, e] : s->entries) best = std::min(best, e.due);
  return std::max(0.0, best - Clock::counterMs());
}

std::size_t TimerScheduler::activeCount() const { return impl()->entries.size(); }

void TimerScheduler::clearAll() {
  Impl* s = impl();
  // The entries leave the scheduler before any of them is destroyed: the
  // captures of a delayed call may own objects whose destructors cancel
  // other calls or stop their timers, which then find nothing to remove.
  // Whatever those destructors schedule anew is dropped the same way.
  for (int round = 0; round < 8 && !s->entries.empty(); ++round) {
    std::map<std::uint64_t, Impl::Entry> dropped;
    dropped.swap(s->entries);
    for (auto& [k, e] : dropped) {
      if (e.timer) {
        e.timer->_entry = 0;
        e.timer->_running = false;
        e.timer->_count = 0;
      }
    }
  }
}

}  // namespace platform
