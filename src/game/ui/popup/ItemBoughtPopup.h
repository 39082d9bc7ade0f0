#pragma once
#include <memory>

#include "model/SimpleItem.h"
#include "ui/popup/KPopup.h"

class ItemImage;

// The receipt of a bought item: its picture with name and the bought stack.
class ItemBoughtPopup : public KPopup {
 public:
  static constexpr double WIDTH = 0.6;   // of the window width
  static constexpr double HEIGHT = 0.5;  // of the window height
  explicit ItemBoughtPopup(const SimpleItem& item);
  const std::shared_ptr<ItemImage>& image() const { return _image; }

 private:
  std::shared_ptr<ItemImage> _image;
};
