// The ghosts' name labels in a race of the running game: each name on one
// line at its font's size, and no label over another, also while their
// ghosts are off the screen and the labels are held at its edge.
#include "RaceGameFixture.h"

#include <box2d/box2d.h>

#include "controller/GhostCarController.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "ghostcar/GhostCarPlayer.h"
#include "model/RaceTrackGhostData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "serverapi/TicketLoader.h"
#include "ui/KTextField.h"
#include "view/racetrack/PlayernameLabel.h"

using flowtest::Shot;
using racegametest::RaceGameTest;

namespace {
bool white(const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

class GhostLabels : public RaceGameTest {
 protected:
  ControllerCollection& controllers() { return *race()->sharedIngameData().controllerCollection; }
};
}  // namespace

TEST_F(GhostLabels, EachNameOnOneLineAndNoLabelOverAnotherWhenHeldAtTheEdge) {
  readyAtTheMenu();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tapWhenThere("startrace"));
  ASSERT_TRUE(waitState("RacePreviewState")) << gameState();
  // The ticket's track with a second ghost: its run again, as two players
  // with equal runs show it, so that the two labels want the same place on
  // the screen in every frame, and at the edge once the ghosts are ahead.
  std::shared_ptr<TicketModel> ticket;
  loadPreviewTicket(ticket);
  if (HasFatalFailure()) return;
  auto& trackGhosts = ticket->track()->ghostCars();
  ASSERT_FALSE(trackGhosts.empty());
  ASSERT_TRUE(trackGhosts.front()->isPlayable());
  trackGhosts.push_back(std::make_shared<RaceTrackGhostData>(*trackGhosts.front()));
  StateMachineDispatcher::Instance().sendSwitchStateRequest("gsm_garage", ticket);
  ASSERT_TRUE(waitState("GarageState")) << gameState();
  startFromTheGarage();
  if (HasFatalFailure()) return;
  GhostCarController* ghosts = controllers().ghostCarController();
  ASSERT_NE(ghosts, nullptr);
  ASSERT_EQ(ghosts->labels().size(), 2u);
  int twoWords = 0;
  for (const auto& l : ghosts->labels()) {
    auto* label = dynamic_cast<PlayernameLabel*>(l.get());
    ASSERT_NE(label, nullptr);
    auto* field = dynamic_cast<KTextField*>(label->view()->getChildAt(0).get());
    ASSERT_NE(field, nullptr);
    SCOPED_TRACE(label->text());
    twoWords += std::count(label->text().begin(), label->text().end(), ' ') >= 2;
    EXPECT_EQ(field->lines().size(), 1u) << "the name breaks into lines";
    EXPECT_FLOAT_EQ(field->fittedSize(), field->format().size) << "the name is set below its size";
    EXPECT_LE(field->textBounds().width, field->width());
  }
  EXPECT_GT(twoWords, 0) << "no ghost with a name of two words (\"1 Rusty Bolt\")";

  ASSERT_TRUE(runUntil([&] { return raceState() == "Race"; }, 30)) << raceState();
  // The race: in every frame no two shown labels overlap; count the frames
  // in which two labels at once are held at the screen's edge.
  int frames = 0, overlapping = 0, twoHeld = 0;
  bool shotTaken = false;
  driveRace(
      [&] {
        ++frames;
        std::vector<platform::Rectangle> shown;
        int held = 0;
        // A label near the player's car fades so as not to cover it; the
        // picture is taken only while every shown label is fully drawn.
        bool opaque = true;
        for (std::size_t i = 0; i < ghosts->labels().size(); ++i) {
          auto* label = dynamic_cast<PlayernameLabel*>(ghosts->labels()[i].get());
          if (!label || !label->visible() || label->alpha() <= 0.05 || label->text().empty()) continue;
          shown.push_back(label->screenBox());
          opaque = opaque && label->alpha() >= 1;
          // Held at the screen's edge: its box stands on the edge of the labels' rectangle.
          const platform::Rectangle box = label->screenBox(), rect = ghosts->labelRectangle();
          held += box.left() <= rect.left() + 0.5f || box.right() >= rect.right() - 0.5f ||
                  box.top() <= rect.top() + 0.5f || box.bottom() >= rect.bottom() - 0.5f;
        }
        for (std::size_t a = 0; a < shown.size(); ++a)
          for (std::size_t b = a + 1; b < shown.size(); ++b)
            if (const auto o = shown[a].intersection(shown[b]); o.width > 0.5f && o.height > 0.5f) ++overlapping;
        if (held >= 2) {
          ++twoHeld;
          if (!shotTaken && drawn() && twoHeld > 30 && opaque) {
            shotTaken = true;
            Shot s = shot("ghost-labels-held");
            // Each held label shows its name: white text inside its own box.
            const double k = s.w / 960.0;
            for (const auto& box : shown)
              EXPECT_GT(s.shareInPixels(static_cast<int>(box.x * k), static_cast<int>(box.y * k),
                                        static_cast<int>(box.right() * k), static_cast<int>(box.bottom() * k), white),
                        0.02)
                  << "no name drawn in a held label";
          }
        }
        return frames >= 60 * 60 && twoHeld > 60;
      },
      150);
  EXPECT_EQ(overlapping, 0) << "pairs of labels over each other, in " << frames << " racing frames";
  EXPECT_GT(twoHeld, 0) << "never two labels held at the screen's edge at once";
  if (drawn()) {
    EXPECT_TRUE(shotTaken) << "never two fully drawn labels held at the edge to picture";
  }
}
