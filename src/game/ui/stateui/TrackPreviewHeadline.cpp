/*
 * Builds a headline panel that takes no touches. The own track gets text over the full height;
 * another player's track gets text in the upper half and a row of pooled animation clips below it.
 * The constructor borrows the clips and dispose() hands them back, so dispose() has to run before
 * the panel is dropped.
 */
#include "ui/stateui/TrackPreviewHeadline.h"

#include "context/LayerContext.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "platform/display/Sprite.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "core/pool/PoolableClip.h"

TrackPreviewHeadline::TrackPreviewHeadline(const TicketModel& ticket, double width, double height, bool ownTrack)
    : KPanel(width, height) {
  const double textH = ownTrack ? height : height / 2;
  _text = TextfieldFactory::getBigHeadlineTexfield(width, textH);
  const std::string owner = ticket.track() ? ticket.track()->ownerName().value_or("") : std::string();
  _text->setText(UILoca::text(ownTrack ? "preview.you" : "preview.enemy", {{"playername", owner}}));
  addElement(_text, "center", "top");
  setTouchable(false);
  if (ownTrack || !ticket.track()) return;

  const auto& parts = ticket.track()->trackpartids();
  if (parts.empty() || !ObjectPoolProvider::Instance().getPool(ObjectPoolID::ANIMATION_TRIGGER)) return;
  // The parts share 95% of the width: at width 400 with four parts, a clip may be 95 wide.
  const double boxW = 0.95 * width / static_cast<double>(parts.size());
  const double boxH = height - textH - LayerContext::LAYOUT_PADDING_X2;
  auto row = std::make_shared<platform::Sprite>();
  double right = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto clip = GadgetAnimation::takeClip(ObjectPoolID::ANIMATION_TRIGGER);
    if (!clip) continue;
    auto& view = *clip;
    GadgetAnimation::fitInto(view, boxW, boxH > 1 ? boxH : 1);
    row->addChild(clip);
    view.setPosition(0, 0);
    // Measured at the origin after fitting, so the shift puts the clip's left edge at the row's
    // end and its top at 0: with b.x = -20, width 40 and right = 60 it goes to x = 80, and right
    // becomes 100.
    const auto b = view.getBounds(row.get());
    view.setPosition(static_cast<float>(right - b.x), static_cast<float>(-b.y));
    right += b.width;
    _clips.push_back(clip);
  }
  addElementWithDefaultPadding(row, "center", "bottom");
}

TrackPreviewHeadline::~TrackPreviewHeadline() = default;

void TrackPreviewHeadline::dispose() {
  // Emptying the list afterwards keeps a second call from returning a clip twice.
  for (auto& clip : _clips) GadgetAnimation::returnView(clip);
  _clips.clear();
  KPanel::dispose();
}
