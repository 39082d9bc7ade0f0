#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

class TapHelper;
class LikeAWaterDropAnimation;
class PointOnArrow;

// The game's one button: a face picture with an optional icon and label, a
// press look (0.9 of its scale) and tap sound, and a process-wide registry
// of button ids. A completed tap of a button with an id is announced on the
// bus under that id before the callback runs.
class KButton : public KPanel {
 public:
  using Callback = std::function<void(KButton&)>;
  static constexpr double PRESS_SCALE = 0.9;
  static constexpr double LABEL_MARGIN_WITH_ICON = 6.5;  // stage units from the label to the face's right edge
  static constexpr double ICON_GAP = 3;                  // stage units between the icon and the label
  static constexpr float GLOW_OUTLINE = 1.5f;            // stage units of dark rim round a light label while it glows
  static constexpr std::uint32_t GLOW_OUTLINE_COLOR = 0x143214;  // a dark green-black

  KButton(const std::string& text, int textColor, Callback onPressedCB, platform::DisplayObjectPtr icon = nullptr,
          platform::DisplayObjectPtr buttonImage = nullptr, double iconScaleFac = 0.9);
  ~KButton() override;

  static KButton* getButtonById(const std::string& id);

  virtual void enableBlinkAnimation(platform::DisplayObjectPtr blinkImage = nullptr);
  virtual void disableBlinkAnimation();
  virtual void showInfoBadge();
  virtual void hideInfoBadge();
  virtual void showArrow(int arrowAmount = 5);
  virtual void hideArrow();
  virtual void setRadioGroup(const std::string& groupID);
  virtual void setSelected();
  virtual void disable();
  virtual void enable();
  void dispose() override;

  bool isEnabled() const { return _face != nullptr && !_disabled; }
  // A button built without a label reads "" and ignores writes.
  std::string text() const;
  void setText(const std::string& text);
  const std::any& data() const { return _data; }
  void setData(std::any d) { _data = std::move(d); }
  const platform::DisplayObjectPtr& icon() const { return _icon; }
  const platform::DisplayObjectPtr& face() const { return _face; }
  const platform::DisplayObjectPtr& badge() const { return _badge; }
  const KTextFieldPtr& label() const { return _label; }
  const Callback& cb() const { return _cb; }
  void setCb(Callback cb) { _cb = std::move(cb); }
  const std::string& id() const { return _id; }
  void setId(const std::string& id);

  bool hasBlink() const { return _blink != nullptr; }
  const platform::DisplayObjectPtr& blinkImage() const { return _blinkImage; }
  bool hasInfoBadge() const { return _badge != nullptr; }
  bool hasArrow() const { return _arrow != nullptr; }

 private:
  static std::map<std::string, KButton*>& registry();
  void clearIdEntry();
  void onBegan();
  void onEnded();
  void onCancel();
  void resetFace();
  void placeLabel();

  std::string _id;
  platform::DisplayObjectPtr _face;
  double _restScale = 1;
  std::unique_ptr<TapHelper> _tap;
  platform::DisplayObjectPtr _icon;
  KTextFieldPtr _label;
  std::unique_ptr<LikeAWaterDropAnimation> _blink;
  platform::DisplayObjectPtr _blinkImage;
  platform::DisplayObjectPtr _badge;
  std::unique_ptr<PointOnArrow> _arrow;
  bool _disabled = false;
  bool _darkLabel = false;
  std::string _radioGroup;
  std::any _data;
  Callback _cb;
};

using KButtonPtr = std::shared_ptr<KButton>;
