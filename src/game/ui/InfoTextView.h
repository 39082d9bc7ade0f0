#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/STimer.h"
#include "platform/display/Sprite.h"
#include "ui/InfoTextField.h"

// One-line texts in the middle of the screen that stay 2.5 s (fully
// visible for 1.5 s, then fading), stacked upwards from just above the
// centre, the newest lowest. A caller may name a line by its id to replace
// its text while it is on screen. At most MAX_LINES show: a new line ends
// the oldest, so the stack never reaches the race's clock and top bar.
class InfoTextView : public platform::Sprite {
 public:
  static constexpr int TF_UPDATE = 50;         // ms between two ageing steps
  static constexpr double LINE_SECONDS = 2.5;  // life of a line
  static constexpr std::size_t MAX_LINES = 3;  // lines of 0.1 H from 0.4 H up: the top one ends 0.15 H down

  InfoTextView();
  ~InfoTextView() override;
  std::int32_t showText(const std::string& text, std::uint32_t colour = 0xFFFFFF, std::int32_t id = -1);
  // One ageing step (the timer's tick).
  void age();
  // Every line leaves at once.
  void clear();

  const std::vector<std::shared_ptr<InfoTextField>>& activeLines() const { return _lines; }

 private:
  void layout();
  void retire(const std::shared_ptr<InfoTextField>& line);
  std::shared_ptr<InfoTextField> newLine();

  std::vector<std::shared_ptr<InfoTextField>> _lines;
  std::int32_t _nextId = 1;
  std::unique_ptr<STimer> _timer;
};
