#pragma once
#include <memory>
#include <string>

#include "particle/HudParticleManager.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/hud/BackButtonState.h"
#include "ui/hud/PlayerResourcesView.h"

// The one top bar of the running game: the bar picture, the player box and
// resource counters at its right, and the back button at its left that
// every state and overlay borrows in turn (installing returns what it
// replaced, so the borrower can put it back). Owns the HUD particles.
// Window-sized; height() answers the bar's height, which screens reserve.
class PlayerHUD : public KPanel {
 public:
  static constexpr const char* BACK_BUTTON_ID = "backbutton";
  static constexpr double RESOURCES_WIDTH = 0.74;        // of the window width
  static constexpr double BACK_BUTTON_OFFSET_X = 3;      // stage units
  static constexpr double BACK_BUTTON_OFFSET_Y = 0.018;  // of the bar height

  // Makes the HUD on the UI layer when there is none; every call moves it
  // to the top of the UI layer.
  static PlayerHUD* create();
  static PlayerHUD* Instance() { return _instance.get(); }
  static void destroyForTests();

  explicit PlayerHUD(KButton::Callback defaultBackCallback = nullptr);
  ~PlayerHUD() override;

  BackButtonState initBackButton(const std::optional<std::string>& text, KButton::Callback callback,
                                 platform::DisplayObjectPtr icon = nullptr);
  BackButtonState initMiniBackButton(KButton::Callback callback, platform::DisplayObjectPtr icon = nullptr);
  void resetBackButton();
  // Runs the visible button's callback (no tap sound, no id event); false
  // when the button is hidden or missing.
  bool pressBackButton();
  void toggleBackButton(bool isVisible);
  void toggleAllButBackButton(bool isVisible);
  bool getToggleAllButBackButtonState() const;

  float height() const override;
  const std::shared_ptr<PlayerResourcesView>& resources() const { return _resources; }
  HudParticleManager* hudParticles() const { return _particles.get(); }
  const KButtonPtr& backButton() const { return _backButton; }
  const platform::DisplayObjectPtr& barPicture() const { return _bar; }
  void dispose() override;

 private:
  void placeBackButton();

  static inline std::shared_ptr<PlayerHUD> _instance;
  platform::DisplayObjectPtr _bar;
  std::shared_ptr<PlayerResourcesView> _resources;
  std::unique_ptr<HudParticleManager> _particles;
  KButtonPtr _backButton;
  KButton::Callback _defaultBack;
};
