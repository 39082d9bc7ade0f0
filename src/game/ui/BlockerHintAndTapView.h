#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "ui/BlockerView.h"
#include "ui/ButtonHelper.h"
#include "ui/KTextField.h"
#include "ui/animation/FlickerAnimation.h"

// The loading blocker with a loading line, a random loading tip and, when
// asked, one of the player's open quests; once its owner offers it, it
// fades to a flickering prompt and a touch on it (or the back key) calls
// the owner back.
class BlockerHintAndTapView : public BlockerView {
 public:
  static constexpr const char* TIP_PREFIX = "tip.loading.";

  BlockerHintAndTapView(double width, double height, bool showQuest);
  ~BlockerHintAndTapView() override;

  void offerTapToContinue(std::function<void()> touchCB);
  void dispose() override;

  // The tip keys "tip.loading.1", 2, … up to the first missing number.
  static std::vector<std::string> collectHintKeys();

  const KTextFieldPtr& loadingText() const { return _loading; }
  const KTextFieldPtr& hintText() const { return _hint; }
  const KTextFieldPtr& tapText() const { return _tap; }
  const KPanelPtr& questPanel() const { return _questPanel; }
  const std::vector<std::string>& hintKeys() const { return _hintKeys; }

  // Builds the entry view of one quest (0.9 × panel width by row height,
  // without a claim button). Installed by the quest panels' owner; without
  // it the quest panel is left out.
  static inline std::function<platform::DisplayObjectPtr(const void* quest, double width, double height)>
      questEntryFactory;

 private:
  void fade(const platform::DisplayObjectPtr& target, double alpha, double seconds);
  void buildQuestPanel();

  KTextFieldPtr _loading, _hint, _tap;
  KPanelPtr _questPanel;
  std::vector<std::string> _hintKeys;
  std::unique_ptr<FlickerAnimation> _flicker;
  std::unique_ptr<ButtonHelper> _touch;
  std::vector<platform::TweenId> _fades;
  bool _released = false;
};
