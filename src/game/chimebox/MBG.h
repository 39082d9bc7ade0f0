#pragma once
#include "chimebox/MSFX.h"

// The music player: fades the previous music out while the next fades in
// from its beginning (a cross-fade over a few hundred milliseconds).
class MBG : public MSFX {
 public:
  static void init();
  static void play(const std::shared_ptr<IPlayable>& sound);
  // Fades out the given sound, else the last one; the last stays remembered.
  static void stop(const std::shared_ptr<IPlayable>& sound = nullptr);
  static void setMute(bool mute);
  static bool toggleMute();
  static void cleanUp();
  static MBG* instance() { return _instance.get(); }

 protected:
  void playInternal(const std::shared_ptr<IPlayable>& sound) override;
  void afterMute();

 private:
  MBG() = default;
  static inline std::unique_ptr<MBG> _instance;
};
