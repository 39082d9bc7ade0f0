/*
 * Shows a tappable bubble and, if frames can be gathered, an animated clip along the bottom of the
 * window. The clip is decoration: the step waits only for the BUTTON_OK event, whose listener
 * removes the clip, stops listening and then reports the end. dispose() and the destructor share
 * the same guarded helpers, so cleaning up after a normal end does nothing twice.
 */
#include "tutorial/steps/ImageTutorialStep.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "model/ModelJson.h"
#include "platform/display/AnimationClock.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialEvent.h"
#include "tutorial/steps/TextTutorialStep.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "ui/ScaleHelper.h"

ImageTutorialStep::ImageTutorialStep(const nlohmann::json& step)
    : TutorialStep(step),
      _image(ModelJson::readText(step, "image").value_or("")),
      _loca(ModelJson::readText(step, "loca").value_or("")),
      _hAlign(ModelJson::readText(step, "halign").value_or("center")),
      _vAlign(ModelJson::readText(step, "valign").value_or("top")) {}

ImageTutorialStep::~ImageTutorialStep() {
  stopListening();
  releaseClip();
}

bool ImageTutorialStep::execute(bool) {
  initBlurredBackground(BACKDROP_ALPHA);
  // Without a text the bubble is still there to be tapped: nothing else
  // could end the step.
  _bubble = MechanicSpeechView::show(_loca.empty() ? std::string() : TextTutorialStep::text(_loca, false), _hAlign,
                                     _vAlign, true);
  std::vector<platform::TexturePtr> frames;
  if (TextureProvider* textures = TextureProvider::Instance()) {
    std::stringstream names(_image);
    // Empty names are dropped but spaces are kept: "a,,b" gives the two frames "a" and "b", while
    // "a, b" looks up " b" with its space.
    for (std::string name; std::getline(names, name, ',');)
      if (!name.empty()) frames.push_back(textures->getTexture(AtlasID::TUTORIAL, name));
  }
  LayerContext* layers = LayerContext::Instance();
  // With no names, no texture provider or no layers there is no clip, and the step runs with the
  // bubble alone.
  if (!frames.empty() && layers) {
    _clip = std::make_shared<platform::MovieClip>(std::move(frames), 1.0f);
    // Keeps the picture from taking touches itself.
    _clip->setTouchable(false);
    ScaleHelper::setWidthAndHeightFromMaxValues(*_clip, LayerContext::WINDOW_WIDTH, 0.5 * LayerContext::WINDOW_HEIGHT);
    // Centred across and flush with the bottom edge, using the size after scaling. In a window
    // 1000 wide, a clip 600 wide starts at x = 200.
    _clip->setPosition(static_cast<float>(0.5 * (LayerContext::WINDOW_WIDTH - _clip->width())),
                       static_cast<float>(LayerContext::WINDOW_HEIGHT - _clip->height()));
    layers->layerTutorial()->addChild(_clip);
    // The clock is given a raw pointer, so releaseClip() has to remove the clip from it before
    // letting go of the clip.
    platform::AnimationClock::shared().add(_clip.get());
  }
  _listening = true;
  GlobalEventDispatcher::Instance().addEventListener(TutorialEvent::BUTTON_OK, this, [this](platform::Event&) {
    releaseClip();
    stopListening();
    _bubble.reset();  // it releases itself after this event
    reportFinished();
  });
  return true;
}

// Called from the tap, dispose() and the destructor; the null test makes the later calls harmless.
void ImageTutorialStep::releaseClip() {
  if (!_clip) return;
  platform::AnimationClock::shared().remove(_clip.get());
  _clip->removeFromParent();
  _clip.reset();
}

void ImageTutorialStep::stopListening() {
  if (!_listening) return;
  _listening = false;
  GlobalEventDispatcher::Instance().removeEventListener(TutorialEvent::BUTTON_OK, this);
}

void ImageTutorialStep::dispose() {
  stopListening();
  releaseClip();
  // Disposed explicitly because on this path no tap has made the bubble release itself.
  if (_bubble) _bubble->dispose();
  _bubble.reset();
}
