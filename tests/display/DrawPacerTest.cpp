#include "platform/app/DrawPacer.h"

#include <gtest/gtest.h>

using platform::DrawPacer;

// Which frames a run on the frame clock draws: about 30 a real second while
// a draw is cheap, and no more than a quarter of the real time when a draw
// is dear (a busy machine, a software GL).
TEST(DrawPacer, DrawsThirtyTimesASecondAndNeverMoreThanAQuarterOfTheTime) {
  struct Case {
    double costMs;      // what the drawn frame took
    double notYetMs;    // after its end, the next frame is not drawn yet
    double dueAgainMs;  // but drawn from here on
  };
  for (const Case& c : {Case{2, 33, 33.4}, Case{10, 33, 33.4}, Case{20, 59, 60.1}, Case{100, 299, 300.1}}) {
    DrawPacer p;
    EXPECT_TRUE(p.due(0)) << "the first frame is drawn";
    p.drawn(1000, 1000 + c.costMs);
    const double end = 1000 + c.costMs;
    EXPECT_FALSE(p.due(end + c.notYetMs)) << c.costMs;
    EXPECT_TRUE(p.due(end + c.dueAgainMs)) << c.costMs;
  }
}
