#pragma once
#include "core/IDisposable.h"
#include <map>
#include <memory>
#include <string>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

// The base container of the game's UI: an optional fixed size, placing by
// alignment words ("left", "center", "right" / "top", "center", "bottom")
// with paddings, a process-wide registry of area ids the tutorial finds
// panels by, and a dispose that hands pooled children back to their pools.
// Layout happens when an object is placed; nothing is laid out again later.
class KPanel : public platform::Sprite, public IDisposable {
 public:
  explicit KPanel(double width = 0, double height = 0);
  ~KPanel() override;

  static KPanel* getPanelById(const std::string& id);

  virtual void addElement(const platform::DisplayObjectPtr& object, const std::string& hAlign = "center",
                          const std::string& vAlign = "center", double paddingX = 0, double paddingY = 0);
  virtual void addElementWithDefaultPadding(const platform::DisplayObjectPtr& object, const std::string& hAlign,
                                            const std::string& vAlign);
  virtual void addElementNextToElement(const platform::DisplayObjectPtr& object, const platform::DisplayObject& other,
                                       const std::string& hAlign, const std::string& vAlign, double paddingX = 0,
                                       double paddingY = 0);
  virtual void addElementPX(const platform::DisplayObjectPtr& object, double x, double y);

  // The fixed size where it is non-zero, else the measured contents.
  float width() const override;
  float height() const override;
  platform::Point getCenterPoint() const;
  // The size given at construction (0 where the panel measures its contents).
  double fixedWidth() const { return _fixedWidth; }
  double fixedHeight() const { return _fixedHeight; }

  void setAreaid(const std::string& id);
  const std::string& areaid() const { return _areaId; }

  void dispose() override;

 protected:
  double _fixedWidth;
  double _fixedHeight;

 private:
  static std::map<std::string, KPanel*>& registry();
  void clearAreaEntry();
  std::string _areaId;
};

using KPanelPtr = std::shared_ptr<KPanel>;
