#pragma once
#include <functional>

// The one answer a race popup gives (the first button tapped wins) and its
// hold on the back key, for the popups the race cannot go on without.
class RacePopupAnswer {
 public:
  explicit RacePopupAnswer(const void* owner) : _owner(owner) {}
  ~RacePopupAnswer() { releaseBackKey(); }
  RacePopupAnswer(const RacePopupAnswer&) = delete;
  RacePopupAnswer& operator=(const RacePopupAnswer&) = delete;

  // Runs cb for the first answer only; false when one was given already.
  bool answer(const std::function<void()>& cb);
  bool answered() const { return _answered; }
  // The back key runs cb until the hold is released.
  void holdBackKey(std::function<void()> cb);
  void releaseBackKey();

 private:
  const void* _owner;
  bool _answered = false;
  bool _holding = false;
};
