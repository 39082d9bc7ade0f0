#pragma once
#include <functional>
#include <string>

#include "core/IUpdateable.h"

class IUpdateCycle;

// A pass of track construction that runs a fixed number of work steps per
// frame on the update cycle. Subclasses do the work in doWork(index), which
// answers false once the pass is done. A step that throws ends the pass: it
// is logged, the pass leaves the update cycle and onFailed gets the text, so
// the caller can give up instead of waiting for onReady forever.
class Processor : public IUpdateable {
 public:
  using ReadyCallback = std::function<void()>;
  using FailedCallback = std::function<void(const std::string& reason)>;

  ~Processor() override;

  virtual void process(ReadyCallback onReady, FailedCallback onFailed = nullptr);
  void update(double timedelta) override;
  virtual void dispose();

  bool isProcessing() const { return _processing; }
  bool hasFailed() const { return _failed; }
  const std::string& failure() const { return _failure; }
  int stepsPerUpdate() const { return STEPS_PER_UPDATE; }

 protected:
  virtual void beforeWork() = 0;
  virtual bool doWork(int index) = 0;
  int STEPS_PER_UPDATE = 10;

 private:
  void leaveCycle();
  void fail(const std::string& reason);

  bool _processing = false;
  IUpdateCycle* _cycle = nullptr;  // the cycle registered with, while registered
  bool _failed = false;
  std::string _failure;
  int _index = 0;
  int _budget = 0;
  ReadyCallback _onReady;
  FailedCallback _onFailed;
};
