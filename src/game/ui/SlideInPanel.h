#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Tween.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/TapHelper.h"

// The base of the side drawers: a small show button at the screen's left
// edge and a content panel hidden beyond that edge that slides in, pushing
// the button before it, when the button is tapped, and out on the next tap.
// The drawer's own size is the button's; its origin is the button's
// top-left corner and the content lies at negative x.
//
// Drawers are made with SlideInPanel::make<Drawer>(...), which runs the
// construction steps that call the overridable operations (show button,
// its icon, its markers) once the drawer's own versions are in place.
class SlideInPanel : public KPanel {
 public:
  static constexpr double SLIDE_SECONDS = 0.3;
  static constexpr const char* QUESTS_SEQUENCE = "quests";

  template <typename T, typename... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto drawer = std::make_shared<T>(std::forward<Args>(args)...);
    drawer->construct();
    return drawer;
  }

  explicit SlideInPanel(std::string tutorialId);
  ~SlideInPanel() override;

  // Builds the content (through initContent); the owner calls it once.
  virtual void init() {}
  virtual void initContent(double contentWidth, double contentHeight, double yOffset = 0);
  virtual const std::function<void(SlideInPanel&)>& openedCB() const { return _openedCB; }
  virtual void setOpenedCB(std::function<void(SlideInPanel&)> cb) { _openedCB = std::move(cb); }
  void dispose() override;

  bool isOpen() const { return _isVisible; }
  const KButtonPtr& showButton() const { return _showButton; }
  const KPanelPtr& content() const { return _content; }
  const std::string& tutorialId() const { return _tutorialId; }

  // Opens or closes the drawer; data is ignored. A drawer without content
  // (its init never ran) ignores it.
  virtual void toggleView(std::any data = {});

 protected:
  virtual void updateButton() {}
  virtual KButtonPtr getShowButton();
  virtual platform::DisplayObjectPtr getShowButtonIcon();

  KButtonPtr _showButton;
  KPanelPtr _content;
  bool _isVisible = false;

 private:
  void construct();
  void stopSlide();
  double targetX() const;

  std::string _tutorialId;
  double _yOffset = 0;
  std::function<void(SlideInPanel&)> _openedCB;
  std::unique_ptr<TapHelper> _tap;
  platform::TweenId _slide = 0;
  bool _constructed = false;
};
