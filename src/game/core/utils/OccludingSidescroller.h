#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/model/SideScrollerElement.h"
#include "platform/display/Sprite.h"

// A container that shows only the children lying in columns near the
// visible part of the stage. Children are filed by the extent along x of
// what they draw when added (and hidden until a range update shows one of their columns).
class OccludingSidescroller : public platform::Sprite {
 public:
  // Cell width in the container's own units; the stage size in stage units.
  explicit OccludingSidescroller(double gridElementWidth, double stageWidth = 960, double stageHeight = 640);

  platform::DisplayObjectPtr addChild(platform::DisplayObjectPtr child);
  void removeChild(const platform::DisplayObjectPtr& child, bool disposeChild = false);
  void toggleVisibleForAll(bool isVisible);
  void updateVisibleForced();
  void setParentScaleForOcclusion(double scaleX, double scaleY);
  void updateVisible();
  void setVisible(bool v) override { platform::Sprite::setVisible(v); }
  // Drawn at int(value) (cut towards zero); virtualX reads back the exact
  // value. The display list draws through x(), so x() reports the drawn value.
  void setX(float v) override;
  float virtualX() const { return static_cast<float>(_virtualX); }
  void dispose() override;

  int lastFrom() const { return _lfromX; }
  int lastTo() const { return _ltoX; }
  // Cells a child at p with size s is filed in (for tests and the owners).
  std::vector<int> cellsFor(double p, double s) const;
  SideScrollerElement* element(int index);

 private:
  std::vector<SideScrollerElement*>& lookup(int from, int to);
  std::vector<int> cellsOf(const platform::DisplayObject& child) const;

  double _gridElemWidth;
  std::map<int, std::unique_ptr<SideScrollerElement>> _elements;
  std::vector<SideScrollerElement*> _lastVisible;
  int _lfromX = 0, _ltoX = 0;
  double _stageWidth;
  double _virtualX = 0;
  double _overallScaleX = 1, _overallScaleY = 1;
  std::vector<SideScrollerElement*> _tmpElements;
};
