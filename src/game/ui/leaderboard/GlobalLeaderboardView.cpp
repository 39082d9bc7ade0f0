/*
 * Fetches the global board when needed and shows it as a scrolling list under a countdown.
 * updateData() decides whether to ask the server; the answer comes back through onReply(), which
 * swaps the board, rebuilds the rows and ends the loading state. A timer rewrites the countdown
 * each second but never fetches, so an outdated board stays until updateData() is called again.
 */
#include "ui/leaderboard/GlobalLeaderboardView.h"

#include <algorithm>
#include <cmath>

#include "context/ApplicationContext.h"
#include "core/utils/STimer.h"
#include "helper/Helper.h"
#include "model/PlayerModel.h"
#include "serverapi/ServerAPI.h"
#include "ui/BackgroundHelper.h"
#include "ui/LineHelper.h"
#include "ui/LoadingSpinner.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/leaderboard/GlobalLeaderboardEntry.h"
#include "ui/list/HorizontalDirectionList.h"

GlobalLeaderboardView::GlobalLeaderboardView(double width, double height) : KPanel(width, height) {
  addElement(BackgroundHelper::create9ScaleUIBackgroundPanel(width, height), "left", "top");
  const double rowH = 0.1 * UILayout::WINDOW_HEIGHT;
  _title = TextfieldFactory::getBigHeadlineTexfield(0.95 * width, rowH);
  _title->setText(UILoca::text("globalleaderboard.title"));
  addElement(_title, "center", "top");
  _refresh = TextfieldFactory::getNormalTexfield(0.95 * width, rowH);
  _refresh->setPosition(static_cast<float>(0.025 * width), static_cast<float>(rowH + 4));
  addChild(_refresh);
  // Title and countdown take a row each, with 4 units after each: with rows of 60 the countdown
  // starts at 64 and the list at 128.
  _listTop = 2 * rowH + 8;
  // Ticks before the first board arrives change nothing, so the loading text stays.
  _timer = std::make_unique<STimer>(1000, [this](const std::any&) { updateRefreshText(); });
  _timer->start();
}

GlobalLeaderboardView::~GlobalLeaderboardView() { dispose(); }

void GlobalLeaderboardView::updateData() {
  if (!_firstHandled) {
    if (!_spinner) {
      _spinner = std::make_shared<LoadingSpinner>();
      addElement(_spinner, "center", "center");
    }
    _refresh->setText(UILoca::text("loading"));
  }
  // Truncation gives a full second of grace: 0.5 s past the refresh time is not yet stale, 1.2 s
  // past is.
  const bool stale = !_board || std::trunc(_board->nextRefresh() - Helper::getTimeInSeconds()) < 0;
  if (!stale) return;
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  ++_requests;
  // The reply may come after this view is gone. dispose() drops _alive, the only strong reference,
  // so the callback sees it expired and leaves this alone.
  std::weak_ptr<bool> alive = _alive;
  api->getGlobalLeaderboard([this, alive](const nlohmann::json& reply) {
    if (alive.expired()) return;
    onReply(reply);
  });
}

// A reply without a result object keeps the held board and rebuilds the list from it. If there is
// no board yet, the spinner stays and the next updateData() asks again.
void GlobalLeaderboardView::onReply(const nlohmann::json& reply) {
  if (reply.is_object()) {
    if (const auto it = reply.find("result"); it != reply.end() && it->is_object()) {
      _board = std::make_unique<GlobalLeaderboard>(*it);
    }
  }
  rebuildList();
  if (_board) {
    updateRefreshText();
    _firstHandled = true;
    if (_spinner) _spinner->removeFromParent(true);
    _spinner.reset();
  }
}

void GlobalLeaderboardView::rebuildList() {
  if (_list) _list->removeFromParent(true);
  _list.reset();
  if (!_board) return;
  // One rank a row, top down, scrolling up and down.
  _list = std::make_shared<HorizontalDirectionList>(0.95 * _fixedWidth - UILayout::LAYOUT_PADDING,
                                                    _fixedHeight - _listTop - UILayout::LAYOUT_PADDING, "center");
  // The list is narrower than asked for (MASK_FRACTION), so rows and centring use its own width:
  // 500 asked gives 485.
  const double w = _list->width();
  _list->setPosition(static_cast<float>((_fixedWidth - w) / 2), static_cast<float>(_listTop));
  ApplicationContext* app = ApplicationContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  const std::string ownId = player && player->id() ? *player->id() : "";
  const auto places = _board->places();
  for (std::size_t i = 0; i < _board->ranks().size(); ++i)
    _list->addElement(
        std::make_shared<GlobalLeaderboardEntry>(w, UILayout::getButtonHeight(), _board->ranks()[i], places[i], ownId));
  addChild(_list);
  // Rows are hidden as they are added. This pass shows those on screen, and comes after addChild
  // because it depends on where the list lies.
  _list->updateVisibleForced();
}

void GlobalLeaderboardView::updateRefreshText() {
  if (!_board || !_refresh) return;
  const double left = std::max(_board->nextRefresh() - Helper::getTimeInSeconds(), 0.0);
  _refresh->setText(UILoca::text("globalleaderboard.update",
                                 {{"time", Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(left * 1000)}}));
}

// Also run by the destructor, so it can come twice; the members are checked and reset for that.
void GlobalLeaderboardView::dispose() {
  _alive.reset();
  if (_timer) _timer->dispose();
  _timer.reset();
  if (_board) _board->dispose();
  _board.reset();
  _list.reset();
  _spinner.reset();
  KPanel::dispose();
}
