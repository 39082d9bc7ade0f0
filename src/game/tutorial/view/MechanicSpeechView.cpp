/*
 * Builds a window-sized speech panel on the tutorial layer and takes it down again. show creates
 * the view, adds it to the layer and wires the tap; the constructor switches the HUD's touches off
 * and lays out face, bubble and text inside _inner, which the two alignment words then place. With
 * tap-to-continue a timer reveals the tap area later. The body of dispose runs once, whether the
 * tap, an owner or the destructor calls it first, and switches the HUD's touches on again.
 */
#include "tutorial/view/MechanicSpeechView.h"

#include <algorithm>

#include "context/LayerContext.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/utils/STimer.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "tutorial/TutorialEvent.h"
#include "ui/KButton.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/animation/MechanicFace.h"
#include "ui/stateui/StateHud.h"

std::shared_ptr<MechanicSpeechView> MechanicSpeechView::show(const std::string& text, const std::string& hAlign,
                                                             const std::string& vAlign, bool tapToContinue) {
  auto view = std::make_shared<MechanicSpeechView>(text, hAlign, vAlign, tapToContinue);
  // With no layer context the view is still returned, but it sits on no layer and its tap area
  // gets no callback.
  if (LayerContext* layers = LayerContext::Instance()) {
    layers->layerTutorial()->addChild(view);
    // The tap area is made here: it needs the view's own shared handle.
    if (tapToContinue) {
      // The view owns the button and the button owns this callback, so a shared handle here would
      // form a cycle and keep the view alive.
      std::weak_ptr<MechanicSpeechView> weak = view;
      view->_tapArea->setCb([weak](KButton&) {
        if (auto v = weak.lock()) v->dispose();
      });
    }
  }
  return view;
}

MechanicSpeechView::MechanicSpeechView(const std::string& text, const std::string& hAlign, const std::string& vAlign,
                                       bool tapToContinue)
    : KPanel(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT), _hAlign(hAlign), _vAlign(vAlign) {
  StateHud::toggleInteractable(false);
  const double winW = LayerContext::WINDOW_WIDTH, winH = LayerContext::WINDOW_HEIGHT;
  TextureProvider* textures = TextureProvider::Instance();
  auto& pools = ObjectPoolProvider::Instance();
  if (!pools.hasPool(ObjectPoolID::MECHANIC_FACE))
    pools.createNewPool<MechanicFace>(ObjectPoolID::MECHANIC_FACE, false);
  auto face = pools.getNextObjectFromPoolAs<MechanicFace>(ObjectPoolID::MECHANIC_FACE);
  platform::ImagePtr bubble = textures ? textures->getImage(AtlasID::UI, "speech-bubble") : nullptr;
  if (face) ScaleHelper::setWidthAndHeightFromMaxValues(*face, 0.25 * winW, 0.35 * winH);
  if (bubble) ScaleHelper::setWidthAndHeightFromMaxValues(*bubble, 0.5 * winW, 0.3 * winH);
  const double faceW = face ? face->width() : 0, faceH = face ? face->height() : 0;
  // Without the texture the layout falls back to half the window's width and a quarter of its
  // height, so the text still has a place.
  const double bubbleW = bubble ? bubble->width() : 0.5 * winW;
  const double bubbleH = bubble ? bubble->height() : 0.25 * winH;
  const double innerH = faceH > bubbleH ? faceH : bubbleH;
  // The 0.9 makes the panel narrower than face and bubble together, so the two overlap: a face 200
  // wide and a bubble 400 wide share 540, an overlap of 60.
  _inner = std::make_shared<KPanel>((bubbleW + faceW) * 0.9, innerH);
  if (bubble) _inner->addElement(bubble, "right", "bottom");
  if (face) {
    _inner->addElement(face, "left", "top");
    face->setY(static_cast<float>(face->y() + 0.05 * faceH));
  }
  std::string shown = text;
  if (tapToContinue) shown += "\n" + UILoca::text("popup.taptocontinue");
  _text = TextfieldFactory::getBlackTexfield(0.8 * bubbleW, 0.5 * winH, FONT_SIZE);
  _text->setText(shown);
  // The bubble sits at the right bottom of _inner, so this is its top left corner. The text is
  // centred in it, then moved right by 6% of its width: in the 540 panel bubbleX is 140, and a
  // text 300 wide starts at 140 + 50 + 24 = 214.
  const double bubbleX = _inner->width() - bubbleW, bubbleY = _inner->height() - bubbleH;
  _text->setPosition(static_cast<float>(bubbleX + 0.5 * (bubbleW - _text->width()) + 0.06 * bubbleW),
                     static_cast<float>(bubbleY + 0.5 * (bubbleH - _text->height())));
  _inner->addChild(_text);
  // The bubble never takes a touch: a lifted button under it stays usable.
  _inner->setTouchable(false);
  addElementWithDefaultPadding(_inner, hAlign, vAlign);

  if (!tapToContinue) return;
  platform::ImagePtr area = textures ? textures->getImage(AtlasID::RACING, "area") : nullptr;
  if (area) {
    area->setWidth(static_cast<float>(winW));
    area->setHeight(static_cast<float>(winH));
    area->setAlpha(0);
  }
  _tapArea = std::make_shared<KButton>("", 0, nullptr, nullptr, area);
  // The id is the event name that TextTutorialStep listens for.
  _tapArea->setId(TutorialEvent::BUTTON_OK);
  _tapArea->setVisible(false);
  addElement(_tapArea, "center", "center");
  // Taps in the first half second are ignored: a tap meant for the screen
  // before must not skip the text.
  _timer = std::make_unique<STimer>(TAP_DELAY_MS, [this](const std::any&) {
    if (_tapArea) _tapArea->setVisible(true);
  });
  _timer->start();
}

MechanicSpeechView::~MechanicSpeechView() { dispose(); }

void MechanicSpeechView::keepClearOf(const platform::Rectangle& stageArea) {
  if (!_inner) return;
  const platform::Point a = globalToLocal({stageArea.x, stageArea.y});
  const platform::Point b = globalToLocal({stageArea.x + stageArea.width, stageArea.y + stageArea.height});
  // Compares in this view's own coordinates, where _inner's position lives. The minimum and
  // maximum of the two corners keep the test right even if the conversion swaps their order. The
  // comparisons are strict, so a bubble that ends exactly where the area begins counts as clear.
  auto covers = [&] {
    const float x0 = _inner->x(), y0 = _inner->y(), x1 = x0 + _inner->width(), y1 = y0 + _inner->height();
    return x0 < std::max(a.x, b.x) && x1 > std::min(a.x, b.x) && y0 < std::max(a.y, b.y) && y1 > std::min(a.y, b.y);
  };
  if (!covers()) return;
  // Any word but the low one maps to the low one, "center" included. For a bubble placed "center",
  // "bottom" the first three tries are therefore center/top, left/bottom and left/top.
  auto other = [](const std::string& align, const char* low, const char* high) {
    return align == low ? std::string(high) : std::string(low);
  };
  const std::string h = _hAlign, v = _vAlign, oh = other(h, "left", "right"), ov = other(v, "top", "bottom");
  const std::pair<std::string, std::string> places[] = {{h, ov},
                                                        {oh, v},
                                                        {oh, ov},
                                                        {"left", "center"},
                                                        {"right", "center"},
                                                        {"center", "top"},
                                                        {"center", "bottom"},
                                                        {"left", "top"},
                                                        {"right", "top"},
                                                        {"left", "bottom"},
                                                        {"right", "bottom"}};
  const float keepX = _inner->x(), keepY = _inner->y();
  // Each try really moves _inner, because covers reads its current position; the first clear place
  // is kept, and if all fail the saved position is put back.
  for (const auto& [ph, pv] : places) {
    addElementWithDefaultPadding(_inner, ph, pv);
    if (!covers()) return;
  }
  _inner->setPosition(keepX, keepY);
}

void MechanicSpeechView::dispose() {
  if (_released) return;
  // Set before the work, so the destructor's later call returns at once and cannot switch on
  // touches that another bubble has switched off meanwhile.
  _released = true;
  // The timer goes before the tap area, since its callback holds a bare this and reaches for
  // _tapArea.
  if (_timer) _timer->dispose();
  _timer.reset();
  if (_tapArea) _tapArea->dispose();
  _tapArea.reset();
  StateHud::toggleInteractable(true);
  KPanel::dispose();
}
