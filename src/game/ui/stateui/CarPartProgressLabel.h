#pragma once
#include <string>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// A car part's level as text beside the part's icon, with a yellow flicker
// that plays when the part was upgraded.
class CarPartProgressLabel : public KPanel, public IUpdateable {
 public:
  static constexpr double FLICKER_SECONDS = 2;
  static constexpr double TEXT_RIGHT_MARGIN = 6;  // stage units between the text and the row's right edge

  CarPartProgressLabel(double width, double height, const std::string& iconName, std::string locaKey);
  ~CarPartProgressLabel() override;
  void setLevel(int current, int max);
  // The size the text fits its box at, from its own size down; and a size
  // to set it at (never above its own), so that rows can read alike.
  float fittingTextSize() const;
  void setTextSize(float size);
  // Restarts the flicker when it runs already.
  void playUpgradeAnimation();
  void update(double timeDelta) override;
  void dispose() override;

  const KTextFieldPtr& text() const { return _text; }
  bool flickering() const { return _flickerLeft > 0; }

 private:
  void stopFlicker();
  std::string _locaKey;
  KPanelPtr _overlay;
  KTextFieldPtr _text;
  float _baseSize = 24;  // points: the size asked for
  double _flickerLeft = 0;
  bool _registered = false;
};
