#pragma once
#include <memory>

#include "ui/KPanel.h"
#include "ui/LoadingSpinner.h"

// A full-area picture that catches every touch, with a spinner in its centre.
class BlockerView : public KPanel {
 public:
  BlockerView(double width, double height);
  void dispose() override;
  const platform::DisplayObjectPtr& blocker() const { return _blocker; }
  const std::shared_ptr<LoadingSpinner>& spinner() const { return _spinner; }

 protected:
  platform::DisplayObjectPtr _blocker;
  std::shared_ptr<LoadingSpinner> _spinner;
};
