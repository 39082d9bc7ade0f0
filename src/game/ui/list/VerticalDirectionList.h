/*
 * Adapts HorizontalDirectionList to scroll along x by overriding its layout, drag and update
 * steps; valign places each element within the list's height, and gap separates neighbours.
 */
#pragma once
#include "ui/list/HorizontalDirectionList.h"

// A masked row of elements that scrolls horizontally (no culling).
class VerticalDirectionList : public HorizontalDirectionList {
 public:
  VerticalDirectionList(double width, double height, std::string valign, double gap = 5, bool localPress = false);
  void addElement(const platform::DisplayObjectPtr& element) override;
  void update() override;

 protected:
  void onMoveContainer(double dx, double dy) override;
  double getVForLayout(const platform::DisplayObject& element) const override;
  double layoutAllElements() override;
};
