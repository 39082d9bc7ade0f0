#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/IDisposable.h"

// One step of a tutorial sequence. execute() starts it and returns its
// success; the step reports its end through the finish callback, possibly
// from inside execute() for steps that end at once.
class TutorialStep : public IDisposable {
 public:
  explicit TutorialStep(const nlohmann::json& step);
  ~TutorialStep() override = default;

  virtual bool execute(bool beforeSuccess);
  virtual void finish();  // closes the blurred backdrop (none yet without screens)
  void dispose() override {}

  TutorialStep* next() const { return _next; }
  void setNext(TutorialStep* step) { _next = step; }
  void setOnFinish(std::function<void(TutorialStep*)> cb) { _onFinish = std::move(cb); }
  const std::string& type() const { return _type; }
  bool finishFast() const { return _finishFast; }
  bool noBackground() const { return _noBackground; }

 protected:
  void reportFinished();

 private:
  std::string _type;
  bool _finishFast = false;
  bool _noBackground = false;
  TutorialStep* _next = nullptr;
  std::function<void(TutorialStep*)> _onFinish;
};
