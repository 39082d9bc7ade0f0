#pragma once
#include <memory>

#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/leaderboard/GlobalLeaderboard.h"

class LoadingSpinner;
class STimer;
class HorizontalDirectionList;

// The global board in its drawer: title, the time until the server's next
// list (ticking every second), and the ranks. It asks the server only when
// it holds no board or the held one is out of date.
class GlobalLeaderboardView : public KPanel {
 public:
  GlobalLeaderboardView(double width, double height);
  ~GlobalLeaderboardView() override;
  void updateData();
  void dispose() override;

  const std::unique_ptr<GlobalLeaderboard>& board() const { return _board; }
  const KTextFieldPtr& refreshText() const { return _refresh; }
  int requests() const { return _requests; }
  const std::shared_ptr<HorizontalDirectionList>& list() const { return _list; }

 private:
  void onReply(const nlohmann::json& reply);
  void rebuildList();
  void updateRefreshText();

  KTextFieldPtr _title, _refresh;
  std::unique_ptr<GlobalLeaderboard> _board;
  std::shared_ptr<HorizontalDirectionList> _list;
  std::shared_ptr<LoadingSpinner> _spinner;
  std::unique_ptr<STimer> _timer;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _firstHandled = false;
  int _requests = 0;
  double _listTop = 0;
};
