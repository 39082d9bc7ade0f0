#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/KButton.h"
#include "ui/KLabeledToggleButton.h"
#include "ui/KPanel.h"
#include "ui/list/HorizontalDirectionList.h"

class SettingsModel;

// The settings: a scrolling list of switch rows (game service, music,
// inverted rotation, high details, permissions), on the development build
// the developer rows (physics debug, marketing mode, mass centre, and the
// developer tools: statistics box, collection marks, bitmap snapshots) and
// buttons, and the version text last. Every switch
// saves and applies the settings; each save rebuilds the list.
class SettingsMenuUI : public KPanel {
 public:
  static constexpr const char* ROW_BUTTON_PREFIX = "settings.";  // + row id: the row's switch
  static constexpr const char* DELETE_PLAYER_ID = "deleteplayer";
  static constexpr const char* CHEAT_ID = "cheat";
  static constexpr const char* DELETED_MESSAGE = "Player deletet. This is no Error.";

  static void create();
  static void close();
  static SettingsMenuUI* instance() { return _instance.get(); }

  SettingsMenuUI();
  ~SettingsMenuUI() override;
  void dispose() override;

  // The switch rows as built now (by row id).
  KLabeledToggleButton* row(const std::string& id) const;
  const std::shared_ptr<HorizontalDirectionList>& list() const { return _list; }

 private:
  void buildRows();
  void addRow(const std::string& id, const std::string& label, const char* icon, bool on);
  void onToggle(KLabeledToggleButton& row);
  void toggleDeveloperTool(const std::string& id);
  void save();
  void deletePlayer();
  void cheat();

  static inline std::shared_ptr<SettingsMenuUI> _instance;
  std::shared_ptr<HorizontalDirectionList> _list;
  std::vector<std::shared_ptr<KLabeledToggleButton>> _rows;
  double _rowWidth = 0, _rowHeight = 0;
};
