/*
 * Supplies a race with pictures that store state instead of drawing, and serves as the track view
 * they are added to. Car bodies and labels are shared between the caller and the lists here, so
 * their last state can be read from outside.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "controller/view/IRaceViewFactory.h"
#include "controller/view/IRaceTrackView.h"
#include "controller/view/null/NullPlayernameLabel.h"
#include "controller/view/null/NullRaceDisplayObject.h"

// Headless pictures and a track view that only counts what it holds.
class NullRaceViewFactory : public IRaceViewFactory, public IRaceTrackView {
 public:
  std::shared_ptr<IRaceBodyView> carGraphic(const CarDefinition&) override {
    auto v = std::make_shared<NullRaceDisplayObject>();
    bodies.push_back(v);
    return v;
  }
  // Not recorded in a list: the caller gets the only reference.
  std::shared_ptr<IRaceBodyView> tireGraphic(const CarDefinition&, double) override {
    return std::make_shared<NullRaceDisplayObject>();
  }
  std::shared_ptr<IPlayernameLabel> playernameLabel(const std::string& text) override {
    auto l = std::make_shared<NullPlayernameLabel>(text);
    labels.push_back(l);
    return l;
  }

  void addToBackgroundLayer(IRaceDisplayObject&) override { ++background; }
  void addToForegroundLayer(IRaceDisplayObject&) override { ++foreground; }
  void addToOccludingLayer(IRaceDisplayObject&) override {}
  // Returned unchanged, to agree with NullRaceDisplayObject, whose global position is its track
  // position.
  StagePoint getForegroundLocalToGlobal(StagePoint local) const override { return local; }
  void orderLayers() override {}
  void createBuildupAnimation() override {}
  void createFinishedAnimation() override {}

  // Nothing here removes entries, so listed views live at least as long as the factory.
  std::vector<std::shared_ptr<NullRaceDisplayObject>> bodies;
  std::vector<std::shared_ptr<NullPlayernameLabel>> labels;
  int background = 0, foreground = 0;
};
