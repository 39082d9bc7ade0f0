/*
 * Spreads tabs evenly over a fixed width and keeps one of them selected. A tap goes through the
 * tab's ButtonHelper to switchContent, the same path a caller uses from code, so the stripes and
 * the owner's callback stay in step.
 */
#include "ui/overlay/shop/TabBarView.h"

#include "ui/ScaleHelper.h"
#include "ui/overlay/shop/TabView.h"

TabBarView::TabBarView(Callback contentSwitchedCB, double width, double height)
    : KPanel(width, height), _switched(std::move(contentSwitchedCB)) {}

TabBarView::~TabBarView() = default;

void TabBarView::createTabs(const std::vector<TabBarData>& tabs, double tabGap) {
  const double n = static_cast<double>(tabs.size());
  // Leaves before the division by n below.
  if (tabs.empty()) return;
  const double tabW = _fixedWidth / n - tabGap * (n - 1);
  const double rowW = n * tabW + (n - 1) * tabGap;
  const double x0 = (_fixedWidth - rowW) / 2;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    auto tab = std::make_shared<TabView>(tabW, _fixedHeight, tabs[i].loca);
    ScaleHelper::setPivotToCenter(*tab);
    // The pivot is the tab's centre, so the position is too: three tabs over a width of 300 with
    // no gap sit at x = 50, 150 and 250.
    tab->setPosition(static_cast<float>(x0 + i * (tabW + tabGap) + tabW / 2), static_cast<float>(_fixedHeight / 2));
    addChild(tab);
    auto helper = std::make_unique<ButtonHelper>(tab.get());
    // The id is stored as a std::string, and the any_cast below needs exactly that type; with
    // another type the tap would do nothing.
    helper->setData(tabs[i].id);
    helper->setEndTouchCallback([this](const std::any& data) {
      if (const auto* id = std::any_cast<std::string>(&data)) switchContent(*id);
    });
    _helpers.push_back(std::move(helper));
    _tabs[tabs[i].id] = tab;
    // _tabs is sorted by id, so the left-to-right order is kept separately.
    _order.push_back(tabs[i].id);
  }
}

TabView* TabBarView::tab(const std::string& id) const {
  auto it = _tabs.find(id);
  return it == _tabs.end() ? nullptr : it->second.get();
}

// An id without a tab leaves none selected, yet the callback still receives it.
void TabBarView::switchContent(const std::string& id) {
  for (auto& [tabId, tab] : _tabs) tab->isSelected(false);
  if (TabView* t = tab(id)) t->isSelected(true);
  // Calls a copy, because the callback may dispose this bar, which clears _switched while it would
  // still be running.
  Callback cb = _switched;
  if (cb) cb(id);
}

void TabBarView::dispose() {
  if (isDisposed()) return;
  // The helpers hold raw pointers to the tabs, so they go first, before the base class disposes
  // the panel.
  for (auto& h : _helpers) h->dispose();
  _helpers.clear();
  _switched = nullptr;
  KPanel::dispose();
}
