/*
 * Builds a button from a face picture with an optional icon and label, and turns taps on the face
 * into a bus message and a callback. The tap helper drives onBegan(), onEnded() and onCancel(),
 * which scale the face and, on a completed tap, clear the arrow, badge and glow first. Badge
 * changes and new texts go through placeLabel(), so the label keeps clear of its neighbours. A
 * static registry finds buttons by id without owning them, and bus messages link the buttons of a
 * radio group.
 */
#include "ui/KButton.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/PointOnArrow.h"
#include "ui/ScaleHelper.h"
#include "ui/TapHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/LikeAWaterDropAnimation.h"

namespace {
constexpr const char* kTutorialStarted = "ks_tut_started";
constexpr const char* kRadioPrefix = "radioevent_";
constexpr std::uint32_t kSelectedTint = 0x00FF00;
}  // namespace

KButton::KButton(const std::string& text, int textColor, Callback onPressedCB, platform::DisplayObjectPtr icon,
                 platform::DisplayObjectPtr buttonImage, double iconScaleFac)
    : _icon(std::move(icon)), _cb(std::move(onPressedCB)) {
  _face = buttonImage ? std::move(buttonImage) : TextureProvider::Instance()->getImage(AtlasID::RACING, "button");
  const double faceW = _face->width(), faceH = _face->height();
  // The button keeps the resting size of its face: a press scales the face alone, and placeLabel()
  // goes on measuring with this width.
  _fixedWidth = faceW;
  _fixedHeight = faceH;
  // With the pivot in the centre the press scales around the middle; the shift by half the size
  // puts the face back at the button's origin.
  ScaleHelper::setPivotToCenter(*_face);
  _face->setPosition(static_cast<float>(faceW / 2), static_cast<float>(faceH / 2));
  _restScale = _face->scaleX();
  addChild(_face);

  if (_icon) {
    _icon->setTouchable(false);
    ScaleHelper::setHeightAndAutoWidth(*_icon, faceH * iconScaleFac);
    // Without a text the icon takes the centre; with one it moves left and placeLabel() gives the
    // label the rest.
    if (text.empty()) addElement(_icon, "center", "center");
    else addElement(_icon, "left", "center", 0.05 * faceW);
  }
  if (!text.empty()) {
    _label = textColor == 0 ? TextfieldFactory::getBlackTexfield(faceW, faceH, 24)
                            : TextfieldFactory::getWhiteTexfield(faceW, faceH, 24);
    _label->setText(text);
    _darkLabel = textColor == 0;
    addChild(_label);
    placeLabel();
  }
  _tap = std::make_unique<TapHelper>(
      _face.get(), [this] { onBegan(); }, [this] { onEnded(); }, [this] { onCancel(); });
  UIBus::on(kTutorialStarted, this, [this] { hideArrow(); });
}

KButton::~KButton() {
  // Also needed for a button that was never disposed, since the bus handlers capture this pointer.
  UIBus::off(kTutorialStarted, this);
  if (!_radioGroup.empty()) UIBus::off(kRadioPrefix + _radioGroup, this);
  clearIdEntry();
}

std::map<std::string, KButton*>& KButton::registry() {
  static std::map<std::string, KButton*> r;
  return r;
}

KButton* KButton::getButtonById(const std::string& id) {
  // An entry can hold null after its button has gone, so an unknown id and a departed button give
  // the same answer.
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : it->second;
}

// Cleared only while the entry still names this button.
void KButton::clearIdEntry() {
  if (_id.empty()) return;
  auto it = registry().find(_id);
  // If a second button has taken the same id, the entry is already its own and the first one's end
  // must not wipe it.
  if (it != registry().end() && it->second == this) it->second = nullptr;
}

void KButton::setId(const std::string& id) {
  clearIdEntry();
  _id = id;
  if (!id.empty()) registry()[id] = this;
}

std::string KButton::text() const { return _label ? _label->text() : std::string(); }

void KButton::setText(const std::string& text) {
  if (!_label) return;
  _label->setText(text);
  placeLabel();
}

// The label's room: beside the icon and clear of it, up to half the layout
// padding before the face's right edge, or the whole face without an icon.
// A badge holds the top right corner: a label that would run under it gets
// only the room left of it, and fits itself into that.
void KButton::placeLabel() {
  if (!_label) return;
  const double faceW = _fixedWidth;
  double left = 0, right = faceW;
  if (_icon) {
    const platform::Rectangle icon = _icon->getBounds(this);
    left = icon.x + icon.width + ICON_GAP;
    right = faceW - LABEL_MARGIN_WITH_ICON;
  }
  auto place = [&] {
    // At least 1 wide, even when a broad icon leaves no room.
    _label->setWidth(static_cast<float>(std::max(1.0, right - left)));
    _label->setPosition(static_cast<float>(left), 0);
  };
  // The full room comes first, so the ink is measured without an earlier narrowing and a label
  // regains its width once the badge is gone.
  place();
  if (!_badge) return;
  const platform::Rectangle badge = _badge->getBounds(this);
  const platform::Rectangle ink = _label->inkBounds();
  // The ink is measured inside the label, hence the added left edge. On a face 200 wide with a
  // badge at 160, ink from 20 to 170 runs under it if it also starts above the badge's lower edge;
  // the label then gets a width of 160.
  const bool under = ink.width > 0 && left + ink.x + ink.width > badge.x && ink.y < badge.y + badge.height;
  if (!under || badge.x <= left) return;
  right = std::min(right, static_cast<double>(badge.x));
  place();
}

void KButton::onBegan() {
  if (_disabled || !_face) return;
  _face->setScale(static_cast<float>(PRESS_SCALE * _restScale));
  UISound::playSound("BUTTON_TAP");
}

void KButton::resetFace() {
  if (_face) _face->setScale(static_cast<float>(_restScale));
}

void KButton::onEnded() {
  if (_disabled || !_face) return;
  auto keepAlive = weak_from_this().lock();  // the callback may dispose this button
  // The marks go and the face is reset before anyone is told, so a listener or callback that sets
  // new ones keeps them.
  hideArrow();
  hideInfoBadge();
  disableBlinkAnimation();
  resetFace();
  if (!_id.empty()) UIBus::send(_id);
  // A listener to the id message may have disposed the button; the callback is then skipped.
  if (isDisposed()) return;
  if (auto cb = _cb) cb(*this);
}

void KButton::onCancel() { resetFace(); }

void KButton::enableBlinkAnimation(platform::DisplayObjectPtr blinkImage) {
  // A glow that is already running stays as it is, even if another picture is passed.
  if (_blink || !_face) return;
  bool ownFace = false;
  if (!blinkImage) {
    // Without a given picture the glow copies the face's texture; a face that is not an image gets
    // the standard button picture.
    if (auto* img = dynamic_cast<platform::Image*>(_face.get())) {
      blinkImage = std::make_shared<platform::Image>(img->texture());
      ownFace = true;
    } else {
      blinkImage = TextureProvider::Instance()->getImage(AtlasID::RACING, "button");
    }
  }
  if (ownFace) {
    // The face's own picture glows at the face's own box, also where the
    // face is stretched (a claim button): kept square it stood off the button.
    blinkImage->setWidth(_face->width());
    blinkImage->setHeight(_face->height());
  } else {
    ScaleHelper::setWidthAndHeightFromMinValues(*blinkImage, _face->width(), _face->height());
  }
  ScaleHelper::setPivotToCenter(*blinkImage);
  blinkImage->setPosition(_face->x(), _face->y());
  blinkImage->setBlendMode(platform::BlendMode::Add);
  blinkImage->setTouchable(false);
  // The glow brightens the face and the icon; the label stays on top of it,
  // a light one rimmed dark, so it reads at the glow's peak too.
  if (_label) {
    // Inserted at the label's own index, which pushes the label one place up.
    addChildAt(blinkImage, getChildIndex(_label.get()));
    if (!_darkLabel) _label->setOutline(GLOW_OUTLINE_COLOR, GLOW_OUTLINE);
  } else {
    addChild(blinkImage);
  }
  _blinkImage = blinkImage;
  _blink = std::make_unique<LikeAWaterDropAnimation>(blinkImage, 1);
}

void KButton::disableBlinkAnimation() {
  if (!_blink) return;
  // The animation ends before the picture it works on is removed.
  _blink->dispose();
  _blink.reset();
  removeChild(_blinkImage.get(), true);
  _blinkImage.reset();
  if (_label) _label->setOutline(0, 0);
}

void KButton::showInfoBadge() {
  if (_badge) return;
  _badge = TextureProvider::Instance()->getImage(AtlasID::RACING, "infobadge");
  _badge->setTouchable(false);  // a mark only: touches on it are the button's
  addElement(_badge, "right", "top");
  placeLabel();
}

void KButton::hideInfoBadge() {
  if (!_badge) return;
  removeChild(_badge.get(), true);
  // Cleared before placeLabel() runs, which would otherwise still make room for the badge.
  _badge.reset();
  placeLabel();
}

void KButton::showArrow(int arrowAmount) {
  // At most one arrow at a time: a new call replaces the old one.
  hideArrow();
  _arrow = std::make_unique<PointOnArrow>(this, arrowAmount);
}

void KButton::hideArrow() {
  if (!_arrow) return;
  _arrow->dispose();
  _arrow.reset();
}

void KButton::setRadioGroup(const std::string& groupID) {
  // Leaves the former group first, or its messages would go on resetting this face; an empty id
  // only leaves.
  if (!_radioGroup.empty()) UIBus::off(kRadioPrefix + _radioGroup, this);
  _radioGroup = groupID;
  if (groupID.empty()) return;
  UIBus::on(kRadioPrefix + groupID, this, [this] {
    if (auto* img = dynamic_cast<platform::Image*>(_face.get())) img->setColor(0xFFFFFF);
  });
}

void KButton::setSelected() {
  if (_radioGroup.empty()) return;
  // The message turns the faces of the whole group white, this one included, so the tint must
  // follow it.
  UIBus::send(kRadioPrefix + _radioGroup);
  if (auto* img = dynamic_cast<platform::Image*>(_face.get())) img->setColor(kSelectedTint);
}

void KButton::disable() {
  // Taps still arrive, but onBegan() and onEnded() ignore them while this is set.
  _disabled = true;
  if (_face) _face->setAlpha(0.5f);
  if (_icon) _icon->setAlpha(0.5f);
}

void KButton::enable() {
  _disabled = false;
  if (_face) _face->setAlpha(1);
  if (_icon) _icon->setAlpha(1);
}

void KButton::dispose() {
  if (isDisposed()) return;
  // Holds the button until the end of this method, even if the clean-up drops its last owner.
  auto keepAlive = weak_from_this().lock();
  UIBus::off(kTutorialStarted, this);
  if (!_radioGroup.empty()) UIBus::off(kRadioPrefix + _radioGroup, this);
  // Emptied so that the destructor does not sign off from the group again.
  _radioGroup.clear();
  clearIdEntry();
  hideArrow();
  removeChildren(0, -1, true);
  if (_blink) _blink->dispose();
  _blink.reset();
  _blinkImage.reset();
  _badge.reset();
  // The tap helper was given a plain pointer to the face, so it ends before the face is released.
  if (_tap) _tap->dispose();
  _face.reset();
  KPanel::dispose();
}
