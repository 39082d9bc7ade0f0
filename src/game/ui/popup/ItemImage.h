#pragma once
#include <memory>

#include "model/InventoryItem.h"
#include "platform/display/DisplayObject.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// The picture of an item: a big blurred, half-transparent copy behind a
// sharp one of half the size; optionally its name and a stack below.
class ItemImage : public KPanel {
 public:
  ItemImage(double width, double height, const InventoryItem& item);
  void addNameAndStack(const InventoryItem& item, int stack);
  void dispose() override;

  const platform::DisplayObjectPtr& back() const { return _back; }
  const platform::DisplayObjectPtr& front() const { return _front; }
  const KTextFieldPtr& nameAndStack() const { return _text; }

 private:
  platform::DisplayObjectPtr _back, _front;
  KTextFieldPtr _text;
};
