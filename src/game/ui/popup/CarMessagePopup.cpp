/*
 * Composes the popup from a moving sky, a car picture and a message, and animates the tires from
 * the update cycle. Whether a try-out callback was given decides if there is a button and where
 * the message goes. The popup registers itself with a plain pointer, so dispose or the destructor
 * must unregister it. Closing by tap is switched on in onTweenFinished, not in the constructor.
 */
#include "ui/popup/CarMessagePopup.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "platform/display/TiledImage.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/FunkyBackground.h"
#include "ui/overlay/car/CarPicture.h"

CarMessagePopup::CarMessagePopup(const CarDefinition& carDef, const std::string& title, const std::string& description,
                                 std::function<void()> showTryCarCB)
    : KPopup(title, 0, 0, false) {
  // The base was given 0 for both sizes, so the layout takes its measures from the base's fields.
  const double w = _fixedWidth, h = _fixedHeight;
  if (TextureProvider* textures = TextureProvider::Instance()) {
    auto tiled = std::make_shared<platform::TiledImage>(textures->getTexture(AtlasID::UI, "sky3carbg"),
                                                        static_cast<float>(0.95 * w), static_cast<float>(0.5 * h));
    _sky = std::make_shared<FunkyBackground>(tiled);
    _sky->setSpeed(30);
    // Added before the car, so that the car lies over it.
    addElement(_sky, "center", "center");
  }
  _car = std::make_shared<CarPicture>(carDef);
  ScaleHelper::setWidthAndHeightFromMaxValues(*_car, 0.66 * w, 0.5 * h);
  addElement(_car, "center", "center");

  _description = TextfieldFactory::getNormalTexfield(w, 0.2 * h);
  _description->setText(description);
  if (showTryCarCB) {
    auto button = addButton(UILoca::text("button.trycar"), [this, cb = std::move(showTryCarCB)](KButton&) {
      // The flag is set before cb runs, so a second tap cannot start the try-out again, not even
      // one that arrives during cb.
      if (_tried) return;
      _tried = true;
      cb();
      close();
    });
    // The message ends where the button begins: a button at y = 300 and a text 80 high put the
    // text at 220. Without a button object the popup's height is used instead.
    const double buttonTop = button ? button->y() : h;
    _contentContainer->addElementPX(_description, 0, buttonTop - _description->height());
  } else {
    addElementWithDefaultPadding(_description, "center", "bottom");
  }
  if (ApplicationContext* app = ApplicationContext::Instance()) {
    app->registerForUpdateCycle(this);
    _registered = true;
  }
}

CarMessagePopup::~CarMessagePopup() {
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
}

void CarMessagePopup::update(double timeDelta) {
  // Scaled by the elapsed time, so the turning speed does not depend on the frame rate: a delta of
  // 0.02 turns the tires by 1.
  if (_car) _car->rotateTires(50 * timeDelta);
}

void CarMessagePopup::onTweenFinished() { initFullscreenClose(); }

void CarMessagePopup::dispose() {
  if (isDisposed()) return;
  // Unregisters first, so no update reaches a popup whose parts are being disposed; the cleared
  // flag makes the destructor skip this step.
  if (_registered && ApplicationContext::Instance()) ApplicationContext::Instance()->unregisterForUpdateCycle(this);
  _registered = false;
  if (_sky && !_sky->isDisposed()) _sky->dispose();
  KPopup::dispose();
}
