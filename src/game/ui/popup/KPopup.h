#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "ui/ButtonHelper.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/popup/IPopup.h"

// The base of every modal popup: a blurred backdrop over the whole window
// (it takes the touches, so nothing under the popup can be tapped), a
// content panel with a black nine-slice background, a title, an optional
// close button and up to three buttons along the bottom edge. The content
// pops in with a bounce the first time the popup reaches the stage.
// The popup queue of LayerContext centres it, hears its "POPUP_CLOSE" and
// disposes it; a popup never disposes itself.
class KPopup : public KPanel, public IPopup {
 public:
  static constexpr int MAX_BUTTONS = 3;
  static constexpr double DEFAULT_WIDTH = 0.76;   // of the window width
  static constexpr double DEFAULT_HEIGHT = 0.66;  // of the window height
  static constexpr double APPEAR_SECONDS = 0.4;
  static constexpr double TITLE_INSET = 4;  // stage units from the panel's top to the title's box
  static constexpr const char* TUTORIAL_POPUP_CLOSE = "tutorial.popupclose";

  // A width or height of 0 or less takes the default.
  explicit KPopup(const std::string& title, double width = 0, double height = 0, bool showCloseButton = true);
  ~KPopup() override;

  void addElement(const platform::DisplayObjectPtr& object, const std::string& hAlign = "center",
                  const std::string& vAlign = "center", double paddingX = 0, double paddingY = 0) override;
  void addElementWithDefaultPadding(const platform::DisplayObjectPtr& object, const std::string& hAlign,
                                    const std::string& vAlign) override;
  void addElementNextToElement(const platform::DisplayObjectPtr& object, const platform::DisplayObject& other,
                               const std::string& hAlign, const std::string& vAlign, double paddingX = 0,
                               double paddingY = 0) override;

  // Raises "tutorial.popupclose" on the bus, then "POPUP_CLOSE" on itself.
  void close(std::any data = {}) override;
  void dispose() override;

  float popupWidth() const override { return static_cast<float>(_fixedWidth); }
  float popupHeight() const override { return static_cast<float>(_fixedHeight); }

  const KPanelPtr& contentContainer() const { return _contentContainer; }
  const KButtonPtr& closeButton() const { return _closeButton; }
  const std::vector<KButtonPtr>& buttons() const { return _buttons; }
  const platform::DisplayObjectPtr& backdrop() const { return _backdrop; }
  const KTextFieldPtr& title() const { return _title; }

 protected:
  virtual void initBackgroundPanel(double width, double height);
  // The appear animation has ended.
  virtual void onTweenFinished() {}
  // none when refused (three buttons already, or no content panel).
  virtual KButtonPtr addButton(const std::string& buttonText, KButton::Callback callback, std::any data = {},
                               platform::DisplayObjectPtr icon = nullptr);
  virtual void addCustomButton(const KButtonPtr& button);
  // The first bottom button's height; 0 without one.
  virtual double getButtonHeight() const;
  // The end of any touch anywhere on the stage closes the popup with data 1.
  virtual void initFullscreenClose();

  KPanelPtr _contentContainer;
  KPanelPtr _panel;
  KTextFieldPtr _title;

 private:
  void layoutButtons();
  void onAddedToStage();

  platform::DisplayObjectPtr _backdrop;
  KButtonPtr _closeButton;
  std::vector<KButtonPtr> _buttons;
  std::unique_ptr<ButtonHelper> _fullscreenClose;
  platform::ListenerId _stageListener = 0;
  bool _appeared = false;
  bool _released = false;
};
