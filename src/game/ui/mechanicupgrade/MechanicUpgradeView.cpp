/*
 * Builds a cell from the bottom up: the title is made first, and the panel with its two images
 * fills the height it leaves. Without a model the cell has just the panel and a title from the
 * bare key prefix.
 */
#include "ui/mechanicupgrade/MechanicUpgradeView.h"

#include "model/MechanicUpgradeModel.h"
#include "platform/display/BlurFilter.h"
#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"

MechanicUpgradeView::MechanicUpgradeView(double width, double height, std::shared_ptr<MechanicUpgradeModel> node)
    : KPanel(width, height), _model(std::move(node)) {
  // Wider than the cell, so a long title can reach a quarter of the width past each side.
  auto title = TextfieldFactory::getNormalTexfield(1.5 * width, 0.2 * height);
  title->setText(UILoca::text("mechupgrade.title." + (_model ? _model->id() : std::string())));
  addElement(title, "center", "bottom");
  const double bodyH = height - title->height();
  auto body = std::make_shared<KPanel>(width, bodyH);
  body->addElementPX(BackgroundHelper::create9ScaleBackgroundPanel(width, bodyH), 0, 0);
  if (_model) {
    auto blurred = _model->getImage();
    ScaleHelper::setWidthAndHeightFromMaxValues(*blurred, width, bodyH);
    blurred->setFilter(std::make_shared<platform::BlurFilter>(4.0f, 4.0f, 0.2f));
    body->addElement(blurred, "center", "top");
    _blurred = blurred;
    // A second image is needed because a display object has one parent, and the blur must not
    // touch the sharp icon.
    auto icon = _model->getImage();
    ScaleHelper::setWidthAndHeightFromMaxValues(*icon, 0.8 * width, 0.8 * bodyH);
    // Centred on the blurred image rather than the body, so that one must be scaled and placed
    // before.
    icon->setPosition(blurred->x() + (blurred->width() - icon->width()) / 2,
                      blurred->y() + (blurred->height() - icon->height()) / 2);
    body->addChild(icon);
  }
  addElementPX(body, 0, 0);
  _tap = std::make_unique<TapHelper>(
      this, [] {}, [] {});
}

MechanicUpgradeView::~MechanicUpgradeView() = default;

void MechanicUpgradeView::dispose() {
  if (_tap) _tap->dispose();
  _tap.reset();
  // Takes the filter off while the image is still held, before the panel is disposed.
  if (_blurred) _blurred->setFilter(nullptr);
  _blurred.reset();
  KPanel::dispose();
}
