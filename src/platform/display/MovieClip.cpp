/*
 * Turns elapsed time into a frame index and shows that frame's texture. _currentTime and
 * _currentFrame describe the same position, so methods that jump to a frame or change the rate
 * update the time as well. advanceTime drives playback and dispatches COMPLETE last, once the
 * state is settled.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayEvents.h"

namespace platform {

MovieClip::MovieClip(std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()),
      _frames(std::move(frames)),
      _fps(fps > 0 ? fps : 12),
      _frameDuration(1.0 / _fps) {}

void MovieClip::addFrame(TexturePtr t) {
  bool first = _frames.empty();
  _frames.push_back(std::move(t));
  if (first) {
    showFrame(0);
    // A clip built without frames starts as a 0 x 0 quad, so its first frame must also set the
    // size.
    readjustSize();
  }
}

void MovieClip::setFrames(std::vector<TexturePtr> frames) {
  _frames = std::move(frames);
  _currentTime = 0;
  _currentFrame = 0;
  showFrame(0);
}

void MovieClip::showFrame(int f) {
  _currentFrame = f;
  // With an empty list the index is still stored, but the old texture stays.
  if (f >= 0 && f < numFrames()) setTexture(_frames[static_cast<size_t>(f)]);
}

void MovieClip::setCurrentFrame(int f) {
  if (_frames.empty()) return;
  f = std::clamp(f, 0, numFrames() - 1);
  _currentTime = f * _frameDuration;
  showFrame(f);
}

void MovieClip::setFps(float fps) {
  if (fps <= 0) return;
  // At 10 fps and 0.25 s, frame 2 is half shown; at 20 fps the time becomes 2.5 * 0.05 = 0.125 s,
  // still halfway through frame 2.
  double into = _currentTime - _currentFrame * _frameDuration;
  double fraction = _frameDuration > 0 ? into / _frameDuration : 0;
  _fps = fps;
  _frameDuration = 1.0 / fps;
  _currentTime = (_currentFrame + fraction) * _frameDuration;
}

bool MovieClip::isComplete() const { return !_loop && _currentTime >= totalTime(); }

void MovieClip::play() { _playing = true; }
void MovieClip::pause() { _playing = false; }
void MovieClip::stop() {
  _playing = false;
  setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
  if (!_playing || _frames.empty() || seconds <= 0) return;
  double total = totalTime();
  if (!_loop && _currentTime >= total) return;
  _currentTime += seconds;
  bool completed = false;
  if (_currentTime >= total) {
    completed = true;
    if (_loop) {
      // With four frames at 10 fps, 0.45 s wraps to 0.05 s. A step spanning several loops still
      // reports completion once.
      _currentTime = std::fmod(_currentTime, total);
    } else {
      _currentTime = total;
    }
  }
  // The small addition offsets rounding: 0.3 / 0.1 falls just below 3 and would show frame 2. The
  // min keeps it from running past the last frame.
  int f = std::min(numFrames() - 1, static_cast<int>(_currentTime / _frameDuration + 1e-9));
  if (!_loop && completed) f = numFrames() - 1;
  if (f != _currentFrame) showFrame(f);
  if (completed) {
    auto keep = weak_from_this().lock();  // a listener may drop the clip
    dispatchEventWith(DisplayEvents::COMPLETE);
  }
}

void MovieClip::dispose() {
  if (clock()) clock()->remove(this);
  Image::dispose();
}

}  // namespace platform
