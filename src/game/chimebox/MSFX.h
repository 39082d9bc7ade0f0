#pragma once
#include <memory>

#include "chimebox/IPlayable.h"

// The effect player: plays a sound from its start; the same effect played
// twice overlaps. Static operations act on the one instance and do nothing
// before init.
class MSFX {
 public:
  virtual ~MSFX() = default;
  static void init();
  static void play(const std::shared_ptr<IPlayable>& sound);
  static void setMute(bool mute);
  static bool toggleMute();
  static void cleanUp();
  static MSFX* instance() { return _instance.get(); }

  bool muted() const { return _mute; }
  const std::shared_ptr<IPlayable>& lastSound() const { return _lastSound; }

 protected:
  MSFX() = default;
  void playSound(const std::shared_ptr<IPlayable>& sound);
  virtual void playInternal(const std::shared_ptr<IPlayable>& sound);
  void cleanUpInternal() { _lastSound.reset(); }

  bool _mute = false;
  std::shared_ptr<IPlayable> _lastSound;

 private:
  static inline std::unique_ptr<MSFX> _instance;
};
