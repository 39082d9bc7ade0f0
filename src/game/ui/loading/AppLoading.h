#pragma once
#include <memory>
#include <string>

#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/ProgressBar.h"

// The start-up loading screen on the UI layer: a progress bar near the
// bottom with a status line above it, from the loading of the resources
// until the game runs.
class AppLoading : public KPanel {
 public:
  // Makes the screen when there is none; every call puts it on top of the
  // UI layer.
  static void create();
  static void setState(const std::string& text, double percent);
  static void close();
  static AppLoading* Instance() { return _instance.get(); }

  AppLoading();
  const std::shared_ptr<ProgressBar>& progressBar() const { return _bar; }
  const KTextFieldPtr& statusText() const { return _status; }
  void dispose() override;

 private:
  static inline std::shared_ptr<AppLoading> _instance;
  std::shared_ptr<ProgressBar> _bar;
  KTextFieldPtr _status;
};
