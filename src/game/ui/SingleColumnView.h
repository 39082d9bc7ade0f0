#pragma once
#include <vector>

#include "ui/KPanel.h"

// A panel whose rows stack in one column and fade in one after another.
class SingleColumnView : public KPanel {
 public:
  SingleColumnView(double width, double height);
  void addTableElement(const platform::DisplayObjectPtr& row);
  const std::shared_ptr<platform::Sprite>& column() const { return _column; }
  void dispose() override;

 private:
  std::shared_ptr<platform::Sprite> _column;
  std::vector<platform::DisplayObjectPtr> _rows;
};
