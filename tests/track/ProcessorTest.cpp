// A track pass whose callback ends it: a race that gives up on a track that
// cannot be built disposes the track's construction from inside the failed
// callback, and a finished pass may be released from its ready callback.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "trackprocessor/Processor.h"

namespace {

// A pass of `steps` steps; with `breaks` its last step throws, as a part
// that cannot be built does.
class StepsPass : public Processor {
 public:
  StepsPass(int steps, bool breaks) : _steps(steps), _breaks(breaks) {}

 protected:
  void beforeWork() override {}
  bool doWork(int index) override {
    if (_breaks && index == _steps) throw std::runtime_error("a part that cannot be built");
    return index < _steps;
  }

 private:
  int _steps;
  bool _breaks;
};

}  // namespace

TEST(Processor, ACallbackMayDestroyItsPass) {
  for (bool breaks : {false, true}) {
    SCOPED_TRACE(breaks ? "failed" : "ready");
    auto pass = std::make_unique<StepsPass>(3, breaks);
    int ready = 0, failed = 0;
    pass->process(
        [&] {
          ++ready;
          pass.reset();
        },
        [&](const std::string&) {
          ++failed;
          pass.reset();
        });
    for (int frame = 0; frame < 5 && pass; ++frame) pass->update(1.0 / 60);
    EXPECT_EQ(pass, nullptr);
    EXPECT_EQ(ready, breaks ? 0 : 1);
    EXPECT_EQ(failed, breaks ? 1 : 0);
  }
}
