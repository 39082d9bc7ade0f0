#pragma once
#include <string>

#include "ui/SlideInPanel.h"

// A side drawer whose content is still to come: its show button (with the
// drawer's id and icon) opens and closes an empty panel.
class EmptyDrawer : public SlideInPanel {
 public:
  EmptyDrawer(std::string id, std::string iconName);
  void init() override;

 protected:
  platform::DisplayObjectPtr getShowButtonIcon() override;

 private:
  std::string _iconName;
};
