#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KLabeledIcon.h"
#include "ui/KPanel.h"

// The money collected so far in this race, at the top right; the text is
// rebuilt only when the amount changes.
class CollectedMoneyView : public KPanel, public IUpdateable {
 public:
  CollectedMoneyView();
  ~CollectedMoneyView() override;
  void update(double seconds) override;
  void dispose() override;
  int shownAmount() const { return _last; }
  std::string shownText() const;

 private:
  int _last = 0;
  std::shared_ptr<KLabeledIcon> _label;
  bool _registered = false;
};
