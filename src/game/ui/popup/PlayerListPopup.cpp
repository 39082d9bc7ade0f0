/*
 * Builds a row button for each player and a close button along the bottom. The first row tapped
 * goes to the callback and then the popup closes; the close button leaves the callback out.
 */
#include "ui/popup/PlayerListPopup.h"

#include "context/LayerContext.h"
#include "ui/PlayerListEntryButton.h"
#include "ui/UIHooks.h"
#include "ui/list/HorizontalDirectionList.h"

PlayerListPopup::PlayerListPopup(const std::string& title, const std::vector<BasePlayerModel>& entries,
                                 SelectedCallback onPlayerSelectedCB, double width, double height)
    : KPopup(title, width, height, true), _onSelected(std::move(onPlayerSelectedCB)) {
  const double w = _fixedWidth, h = _fixedHeight;
  const double windowH = LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : UILayout::WINDOW_HEIGHT;
  _list = std::make_shared<HorizontalDirectionList>(0.95 * w, 0.7 * h, "center", 5);
  for (const BasePlayerModel& player : entries) {
    // Row height is a tenth of the window, not of the popup, so it does not change with the height
    // the caller asks for.
    auto row = std::make_shared<PlayerListEntryButton>(0.9 * w, 0.1 * windowH, player, 0xFFFFFF, [this](KButton& b) {
      if (_chosen) return;
      // Set before the callback, so a tap on another row while the popup closes chooses nothing
      // more.
      _chosen = true;
      if (_onSelected) _onSelected(b);
      close();
    });
    _list->addElement(row);
  }
  addElement(_list, "center", "center");
  addButton(UILoca::text("button.close"), [this](KButton&) { close(); });
}

void PlayerListPopup::dispose() {
  if (isDisposed()) return;
  // Lets go of whatever the callback captured; a row that still fires finds it empty.
  _onSelected = nullptr;
  if (_list && !_list->isDisposed()) _list->dispose();
  KPopup::dispose();
}
