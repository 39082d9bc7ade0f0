#pragma once
#include <memory>
#include <string>
#include <vector>

#include "controller/view/IRaceBodyView.h"
#include "controller/view/IRaceTrackView.h"
#include "controller/view/null/NullRaceDisplayObject.h"

// Headless name label: follows its target 45 px above it.
class NullPlayernameLabel : public IPlayernameLabel {
 public:
  explicit NullPlayernameLabel(std::string text) : _text(std::move(text)) {}
  void setPosition(double x, double y) override { _x = x; _y = y; }
  double x() const override { return _x; }
  double y() const override { return _y; }
  void setRotation(double) override {}
  double rotation() const override { return 0.0; }
  void setAlpha(double a) override { _alpha = a; }
  double alpha() const override { return _alpha; }
  void setVisible(bool v) override { _visible = v; }
  bool visible() const override { return _visible; }
  StagePoint globalPosition() const override { return {_x, _y}; }
  void fadeOutAndHide(double) override { _alpha = 0; _visible = false; }
  void follow(IRaceDisplayObject* target) override { _target = target; }
  void update(double) override {
    if (_target) setPosition(_target->x(), _target->y() - 45.0);
  }
  const std::string& text() const override { return _text; }
  void dispose() override { _target = nullptr; disposed = true; }
  bool disposed = false;

 private:
  std::string _text;
  IRaceDisplayObject* _target = nullptr;
  double _x = 0, _y = 0, _alpha = 1;
  bool _visible = true;
};

// Headless pictures and a track view that only counts what it holds.
class NullRaceViewFactory : public IRaceViewFactory, public IRaceTrackView {
 public:
  std::shared_ptr<IRaceBodyView> carGraphic(const CarDefinition&) override {
    auto v = std::make_shared<NullRaceDisplayObject>();
    bodies.push_back(v);
    return v;
  }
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
  StagePoint getForegroundLocalToGlobal(StagePoint local) const override { return local; }
  void orderLayers() override {}
  void createBuildupAnimation() override {}
  void createFinishedAnimation() override {}

  std::vector<std::shared_ptr<NullRaceDisplayObject>> bodies;
  std::vector<std::shared_ptr<NullPlayernameLabel>> labels;
  int background = 0, foreground = 0;
};
