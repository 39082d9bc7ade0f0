#pragma once
#include <cstdint>

#include "core/pool/IPoolable.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"

// One pooled line of the info text stack: 0.9 × window width by 0.1 ×
// window height, pivot at its centre, untouchable; its opacity follows its
// lifetime.
class InfoTextField : public KPanel, public IPoolable {
 public:
  static constexpr const char* POOL_ID = "atf";

  InfoTextField();
  void onGotActive() override {}
  void onReturnedToPool() override {}
  std::string poolId() const override { return POOL_ID; }
  void dispose() override;
  void playShowAnimation(double lifeTime = 2);

  const KTextFieldPtr& tf() const { return _tf; }
  std::int32_t id = 0;
  double lifetime = 0;  // seconds

 private:
  KTextFieldPtr _tf;
  float _scale = 1;
};
