#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/ButtonHelper.h"
#include "ui/KPanel.h"
#include "ui/overlay/shop/TabBarData.h"

class TabView;

// A row of tabs; a tap on one (or switchContent) selects it and hands its
// id to the callback. Tabs ignore touches while a list is dragged.
class TabBarView : public KPanel {
 public:
  using Callback = std::function<void(const std::string& id)>;
  TabBarView(Callback contentSwitchedCB, double width, double height);
  ~TabBarView() override;
  void createTabs(const std::vector<TabBarData>& tabs, double tabGap);
  void switchContent(const std::string& id);
  void dispose() override;

  TabView* tab(const std::string& id) const;
  const std::vector<std::string>& tabIds() const { return _order; }

 private:
  Callback _switched;
  std::map<std::string, std::shared_ptr<TabView>> _tabs;
  std::vector<std::string> _order;
  std::vector<std::unique_ptr<ButtonHelper>> _helpers;
};
