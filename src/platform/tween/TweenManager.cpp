/*
 * Keeps tweens and one-shot delayed calls in a single list and moves them on together. Removal
 * only marks an entry dead; sweep takes the dead ones out, but not while advance is walking the
 * list. Ids for both kinds come from one counter starting at 1, which leaves 0 to mean that
 * nothing was added.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/events/Guard.h"

namespace platform {

struct TweenManager::Impl {
  struct Entry {
    TweenId id = 0;
    const void* target = nullptr;
    std::shared_ptr<Tween> tween;  // null for a delayed call
    double callLeft = 0;           // seconds, delayed calls only
    std::function<void()> call;
    bool dead = false;
  };
  std::vector<Entry> entries;
  TweenId nextId = 1;
  // A depth, not a flag: a callback may call advance itself, and the inner call mustn't sweep and
  // shift the indexes the outer one still uses.
  int advancing = 0;

  // Cancelling the tween too stops it between its own callbacks: when onUpdate removes it,
  // advanceTime returns before onComplete.
  void kill(Entry& e) {
    e.dead = true;
    if (e.tween) e.tween->_cancelled = true;
  }
  void sweep() {
    if (advancing > 0) return;
    // The dead entries leave the list before they are destroyed: a call's or
    // a tween's captures may own objects whose destructors remove tweens.
    auto live = std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return !e.dead; });
    std::vector<Entry> dropped(std::make_move_iterator(live), std::make_move_iterator(entries.end()));
    entries.erase(live, entries.end());
  }
};

TweenManager& TweenManager::instance() {
  static TweenManager manager;
  return manager;
}

TweenManager::TweenManager() : _impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;

TweenId TweenManager::add(Tween tween) { return add(std::make_shared<Tween>(std::move(tween))); }

TweenId TweenManager::add(std::shared_ptr<Tween> tween) {
  if (!tween) return 0;
  // A tween removed earlier can be added again and goes on from where it stood, as only this mark
  // is cleared. One that had completed stays complete and drops out at the next advance.
  tween->_cancelled = false;
  Impl::Entry e;
  e.id = _impl->nextId++;
  e.target = tween->target();
  e.tween = std::move(tween);
  _impl->entries.push_back(std::move(e));
  return _impl->entries.back().id;
}

// fn never runs inside this call, even with a zero or negative delay; it waits for a later
// advance, and one of 0 seconds is enough.
TweenId TweenManager::delayedCall(double seconds, std::function<void()> fn, const void* target) {
  Impl::Entry e;
  e.id = _impl->nextId++;
  e.target = target;
  e.callLeft = std::max(0.0, seconds);
  e.call = std::move(fn);
  _impl->entries.push_back(std::move(e));
  return _impl->entries.back().id;
}

bool TweenManager::remove(TweenId id) {
  for (auto& e : _impl->entries) {
    if (e.id == id && !e.dead) {
      _impl->kill(e);
      // sweep may erase from the vector being looped over, so e and the loop are finished after
      // it.
      _impl->sweep();
      return true;
    }
  }
  return false;
}

// Marks everything first and sweeps after the loop, since erasing would upset the iteration. A
// null target matches just the entries added with null, not all of them.
void TweenManager::removeTweens(const void* target) {
  for (auto& e : _impl->entries) {
    if (!e.dead && e.tween && e.target == target) _impl->kill(e);
  }
  _impl->sweep();
}

void TweenManager::removeDelayedCalls(const void* target) {
  for (auto& e : _impl->entries) {
    if (!e.dead && !e.tween && e.target == target) _impl->kill(e);
  }
  _impl->sweep();
}

void TweenManager::removeAll(const void* target) {
  removeTweens(target);
  removeDelayedCalls(target);
}

bool TweenManager::containsTweens(const void* target) const {
  return std::any_of(_impl->entries.begin(), _impl->entries.end(),
                     [&](const Impl::Entry& e) { return !e.dead && e.tween && e.target == target; });
}

bool TweenManager::containsDelayedCalls(const void* target) const {
  return std::any_of(_impl->entries.begin(), _impl->entries.end(),
                     [&](const Impl::Entry& e) { return !e.dead && !e.tween && e.target == target; });
}

bool TweenManager::contains(TweenId id) const {
  return std::any_of(_impl->entries.begin(), _impl->entries.end(),
                     [&](const Impl::Entry& e) { return !e.dead && e.id == id; });
}

void TweenManager::advance(double seconds) {
  // Negative and NaN time become 0, and the walk still takes place, so calls with no wait left
  // fire.
  if (!(seconds > 0)) seconds = 0;
  Impl& im = *_impl;
  im.advancing++;
  // Entries added by callbacks land behind n and wait for the next call. The
  // vector may grow meanwhile, so entries are reached by index every time.
  std::size_t n = im.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (im.entries[i].dead) continue;
    if (im.entries[i].tween) {
      std::shared_ptr<Tween> tween = im.entries[i].tween;  // kept alive through its callbacks
      guarded("tween", [&] { tween->advanceTime(seconds); });
      // Marked after the callbacks, so containsTweens still reports the tween during its own
      // onComplete.
      if (tween->isComplete() && !im.entries[i].dead) im.entries[i].dead = true;
    } else {
      Impl::Entry& e = im.entries[i];
      e.callLeft -= seconds;
      // The margin absorbs rounding: ten steps of 0.1 taken from 1 leave about 1.4e-16, not 0.
      if (e.callLeft <= 1e-9) {
        // The entry is marked and the function moved out before it runs. A nested advance then
        // can't fire it twice, and e isn't touched once fn may have grown the vector and left the
        // reference dangling.
        e.dead = true;
        std::function<void()> fn = std::move(e.call);
        if (fn) guarded("delayed call", fn);
      }
    }
  }
  im.advancing--;
  im.sweep();
}

std::size_t TweenManager::count() const {
  return static_cast<std::size_t>(
      std::count_if(_impl->entries.begin(), _impl->entries.end(), [](const Impl::Entry& e) { return !e.dead; }));
}

// From within a callback the entries stay listed until the walk ends, yet count() is 0 at once
// because it skips dead ones.
void TweenManager::clear() {
  for (auto& e : _impl->entries) _impl->kill(e);
  _impl->sweep();
}

}  // namespace platform
