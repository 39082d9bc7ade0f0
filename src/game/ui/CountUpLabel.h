/*
 * Declares a panel that owns its counting state and joins the update cycle only while a count
 * runs. The values are whole numbers; the steps between them come from the share of the duration
 * that has passed.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/IUpdateable.h"
#include "ui/KLabeledIcon.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/animation/ShakeAnimation.h"

// A number beside an icon that counts to a target frame by frame on the
// update cycle, then shakes for 0.3 s and calls back.
class CountUpLabel : public KPanel, public IUpdateable {
 public:
  static constexpr double SHAKE_TIME = 0.3;  // seconds

  CountUpLabel(double width, double height, const std::string* headline, platform::DisplayObjectPtr icon,
               double fontSize = 45, std::string prefix = "");
  ~CountUpLabel() override;

  // The duration is in the unit that update() receives; the callback is handed to the closing
  // shake, not called when the target is reached.
  void count(long long from, long long to, double duration, std::function<void()> onFinish);
  void countTo(long long to, double duration, std::function<void()> onFinish);
  void setCounter(long long value);
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<KLabeledIcon>& value() const { return _value; }
  std::string shownText() const { return _value->text()->text(); }
  bool counting() const { return _counting; }

 private:
  KTextFieldPtr _headline;
  std::shared_ptr<KLabeledIcon> _value;
  platform::DisplayObjectPtr _icon;
  long long _from = 0, _to = 0;
  double _timeLeft = 0, _total = 0;
  std::string _prefix;
  // True exactly while joined to the update cycle, so the destructor knows whether it must leave.
  bool _counting = false;
  std::unique_ptr<ShakeAnimation> _shake;
  std::function<void()> _onFinish;
};
