#pragma once
#include "firebase/FirebaseAndroidImpl.h"

// The iPhone's push messaging: the same as on Android, but push messages
// start only from player level 4 on (remembered as "FCM_INIT" = "yes"), so
// the permission question comes once the player knows the game.
class FirebaseIOSImpl : public FirebaseAndroidImpl {
 public:
  static constexpr const char* FCM_INIT = "FCM_INIT";
  static constexpr int MIN_LEVEL = 4;

  explicit FirebaseIOSImpl(std::shared_ptr<platform::services::PushMessagingService> service);
  ~FirebaseIOSImpl() override;

 protected:
  void initFCM() override;
  bool isAndroid() const override { return false; }
};
