#pragma once
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/Image.h"

namespace platform {

// A frame clip: an image that shows textures in turn at an fps. The list
// may name one texture several times (held frames). It moves only when
// advanced: join a clock (usually AnimationClock::shared()) or call
// advanceTime yourself. A looping clip dispatches "complete" each time it
// wraps; a one-shot clip stops on its last frame and dispatches it once.
class MovieClip : public Image, public Animatable {
 public:
  explicit MovieClip(std::vector<TexturePtr> frames, float fps = 12);

  int numFrames() const { return static_cast<int>(_frames.size()); }
  void addFrame(TexturePtr texture);
  void setFrames(std::vector<TexturePtr> frames);
  int currentFrame() const { return _currentFrame; }
  void setCurrentFrame(int frame);
  // Changing the rate while playing keeps the current frame and the
  // fraction of it already shown.
  float fps() const { return _fps; }
  void setFps(float fps);
  bool loop() const { return _loop; }
  void setLoop(bool l) { _loop = l; }
  bool isPlaying() const { return _playing; }
  bool isComplete() const;
  double totalTime() const { return _frameDuration * numFrames(); }
  double currentTime() const { return _currentTime; }

  void play();
  void pause();
  void stop();  // pauses and goes back to frame 0

  void advanceTime(double seconds) override;
  void dispose() override;

 private:
  void showFrame(int frame);
  std::vector<TexturePtr> _frames;
  float _fps;
  double _frameDuration;
  double _currentTime = 0;
  int _currentFrame = 0;
  bool _loop = true;
  bool _playing = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace platform
