#pragma once
#include <cstdint>

struct Resources;

// The popups a claimed quest shows, queued on the popup layer. The popup
// work fills this in; until then a claim shows nothing.
class IQuestPopups {
 public:
  virtual ~IQuestPopups() = default;
  virtual void showLevelUpPopup(int32_t newLevel, const Resources& reward) = 0;
  virtual void showResourceRewardPopup(const Resources& reward) = 0;
};
