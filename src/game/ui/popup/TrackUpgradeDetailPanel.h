#pragma once
#include <string>

#include "platform/display/DisplayObject.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// One row of the track-upgrade summary: icon, what changed, the old value,
// an arrow and the new value.
class TrackUpgradeDetailPanel : public KPanel {
 public:
  TrackUpgradeDetailPanel(double width, double height, platform::DisplayObjectPtr icon, const std::string& desc,
                          const std::string& from, const std::string& to);
  const KTextFieldPtr& fromText() const { return _from; }
  const KTextFieldPtr& toText() const { return _to; }
  const KTextFieldPtr& description() const { return _desc; }

 private:
  KTextFieldPtr _desc, _from, _to;
};
