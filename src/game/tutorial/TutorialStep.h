#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/IDisposable.h"

namespace platform {
class DisplayObject;
}

// One step of a tutorial sequence. execute() starts it and returns its
// success; the step reports its end through the finish callback, possibly
// from inside execute() for steps that end at once.
class TutorialStep : public IDisposable {
 public:
  explicit TutorialStep(const nlohmann::json& step);
  ~TutorialStep() override = default;

  virtual bool execute(bool beforeSuccess);
  virtual void finish();  // closes the blurred backdrop
  void dispose() override {}

  TutorialStep* next() const { return _next; }
  void setNext(TutorialStep* step) { _next = step; }
  void setOnFinish(std::function<void(TutorialStep*)> cb) { _onFinish = std::move(cb); }
  const std::string& type() const { return _type; }
  bool finishFast() const { return _finishFast; }
  bool noBackground() const { return _noBackground; }

 protected:
  void reportFinished();
  // Puts the one blurred backdrop onto the tutorial layer (unless the step
  // has "nobackground"); an existing backdrop is kept.
  void initBlurredBackground(double alpha);
  // The UI, overlay and popup layers' touches; the tutorial layer always
  // takes them.
  static void setUITouchable(bool on);
  // Writes where on the screen a control lifted onto the tutorial layer
  // stands (stage units), so a play of the game shows that the player can
  // see what the mechanic points at.
  static void logLifted(const std::string& what, const std::string& id, const platform::DisplayObject& lifted);
  // Where the mechanic's bubble of a step stands (stage units): beside what
  // the step lifted, never over it.
  static void logBubble(const std::string& id, const platform::DisplayObject& bubble);

 private:
  std::string _type;
  bool _finishFast = false;
  bool _noBackground = false;
  TutorialStep* _next = nullptr;
  std::function<void(TutorialStep*)> _onFinish;
};
