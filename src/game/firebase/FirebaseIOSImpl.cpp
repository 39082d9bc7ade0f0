/*
 * Holds back push messaging on the iPhone until the player is far enough, by retrying initFCM on
 * each player update until its conditions hold.
 */
#include "firebase/FirebaseIOSImpl.h"

#include "context/ApplicationContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"

FirebaseIOSImpl::FirebaseIOSImpl(std::shared_ptr<platform::services::PushMessagingService> service)
    : FirebaseAndroidImpl(std::move(service)) {
  GlobalEventDispatcher::Instance().addEventListener(PlayerModel::UPDATE, this,
                                                     [this](platform::Event&) { initFCM(); });
}

FirebaseIOSImpl::~FirebaseIOSImpl() {
  // The listener captures this, so it must go before the object does.
  GlobalEventDispatcher::Instance().removeEventListener(PlayerModel::UPDATE, this);
}

void FirebaseIOSImpl::initFCM() {
  if (_fcmAvailable || !_fcmPossible) return;
  if (!ApplicationContext::initialized()) return;
  LocalDatabase* db = LocalDatabase::Instance();
  if (!db) return;
  // The level counts only until the first start: level 3 returns here, level 4 stores "yes", and a
  // stored "yes" skips the check.
  if (db->getValue(FCM_INIT, "no") == "no") {
    const auto& player = ApplicationContext::Instance()->playerModel();
    if (!player || player->level() < MIN_LEVEL) return;
  }
  db->setValue(FCM_INIT, "yes");
  db->saveToDB();
  startFCM();
}
