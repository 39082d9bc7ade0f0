#pragma once
#include <memory>

#include "ui/KPanel.h"
#include "ui/racehud/GravityArrow.h"

// The full-window holder of the gravity notice; one at a time. Hears every
// "ks_garvupda" whose data is a vector.
class GravityDirectionUI : public KPanel {
 public:
  static constexpr const char* GRAVITY_UPDATE = "ks_garvupda";
  static void create();
  static void close();
  static GravityDirectionUI* instance() { return _instance.get(); }

  GravityDirectionUI();
  ~GravityDirectionUI() override;
  void dispose() override;
  const std::shared_ptr<GravityArrow>& arrow() const { return _arrow; }

 private:
  static inline std::shared_ptr<GravityDirectionUI> _instance;
  std::shared_ptr<GravityArrow> _arrow;
  bool _listening = false;
};
