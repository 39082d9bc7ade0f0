/*
 * Lays out one chat card once and refills it for each message. initForChatMessage builds the
 * elements on first use and then overwrites level, name, text, age and colour, so a row from the
 * pool shows nothing of its earlier message. The sender's id is kept for later: onTapped sends it
 * with the request for the player page, and without an id a tap does nothing.
 */
#include "ui/chat/ChatMessageView.h"

#include <cmath>

#include "chat/ChatMessage.h"
#include "context/ApplicationContext.h"
#include "core/pool/ObjectPoolID.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "helper/Helper.h"
#include "model/PlayerModel.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/BackgroundHelper.h"
#include "ui/TapHelper.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/hud/PlayerLevelStar.h"

ChatMessageView::ChatMessageView() : KPanel(0.48 * UILayout::WINDOW_WIDTH, 2 * UILayout::getButtonHeight()) {}

ChatMessageView::~ChatMessageView() = default;

std::string ChatMessageView::poolId() const { return ObjectPoolID::CHAT_MESSAGE_VIEW; }

void ChatMessageView::build() {
  // A pooled row is filled many times, and a second pass would stack another set of elements on
  // the card.
  if (_built) return;
  _built = true;
  const double w = _fixedWidth, h = _fixedHeight, pad = UILayout::LAYOUT_PADDING;
  addElementPX(BackgroundHelper::create9ScaleBackgroundPanel(w, h, BackgroundHelper::COLOR_YELLOW), 0, 0);
  const double starSize = 0.45 * h;
  _star = std::make_shared<PlayerLevelStar>(starSize, starSize, 0);
  addElementPX(_star, pad / 2, pad / 2);
  const double textX = pad + starSize;
  // The name's colour (green, yellow, white) would vanish on the yellow
  // card: it stands on a dark strip of its own.
  const double nameW = 0.6 * (w - textX - pad), nameH = 0.4 * h;
  // Name and age share the room right of the star 60 to 40: with w 400, h 100 and pad 10, textX is
  // 55 and 335 remain, so the name gets 201 and the age 134, ending at 390, one pad from the edge.
  auto strip = BackgroundHelper::create9ScaleBackgroundPanel(nameW, nameH, BackgroundHelper::COLOR_BLACK);
  strip->setAlpha(0.75f);
  addElementPX(strip, textX, pad / 2);
  _name = TextfieldFactory::getSmallTexfield(nameW, nameH);
  addElementPX(_name, textX, pad / 2);
  _age = TextfieldFactory::getSmallTexfield(0.4 * (w - textX - pad), 0.4 * h);
  addElementPX(_age, textX + 0.6 * (w - textX - pad), pad / 2);
  // Starts at 0.45 h and ends half a pad above the card's lower edge.
  _message = TextfieldFactory::getSmallTexfield(w - 2 * pad, 0.55 * h - pad / 2);
  addElementPX(_message, pad, 0.45 * h);
  _tap = std::make_unique<TapHelper>(
      this, [] {}, [this] { onTapped(); });
}

// Units are cut, not rounded, and hours are the largest: 59.9 gives 59 seconds, 119 gives 1 minute
// with the singular key, 7200 gives 2 hours and two days give 48 hours.
std::pair<std::string, long long> ChatMessageView::ageText(double age) {
  // A message stamped ahead of the local clock counts as just sent, and a NaN or infinite age must
  // not reach the integer casts.
  if (!std::isfinite(age) || age < 0) age = 0;
  if (age < 60) return {"chat.sendtime.sec", static_cast<long long>(age)};
  if (age < 3600) {
    const auto minutes = static_cast<long long>(age / 60);
    return {minutes == 1 ? "chat.sendtime.min" : "chat.sendtime.mins", minutes};
  }
  const auto hours = static_cast<long long>(age / 3600);
  return {hours == 1 ? "chat.sendtime.hr" : "chat.sendtime.hrs", hours};
}

void ChatMessageView::initForChatMessage(const ChatMessage& m) {
  build();
  ApplicationContext* app = ApplicationContext::Instance();
  const PlayerModel* me = app ? app->playerModel().get() : nullptr;
  // As long as the player's id is unknown, no message counts as an own one.
  const bool own = me && me->id() && *me->id() == m.senderId();
  _star->setLevel(m.senderLevel());
  // The writer's name as it is now: the own messages show the own name at
  // once after a rename, even those held from before it.
  _name->setText(own && me->playername() ? *me->playername() : m.senderName());
  _message->setText(m.message());
  const auto [key, number] = ageText(Helper::getTimeInSeconds() - m.ts());
  _age->setText(UILoca::text(key, {{"time", std::to_string(number)}}));
  std::uint32_t color = OTHER_COLOR;
  if (own) color = OWN_COLOR;
  else if (me && me->hasFriend(m.senderId())) color = FRIEND_COLOR;
  _name->setColor(color);
  // The reset also clears the id left by the row's earlier message, which a tap would otherwise
  // open.
  if (own || m.senderId().empty()) _senderId.reset();
  else _senderId = m.senderId();
}

void ChatMessageView::onTapped() {
  if (!_senderId) return;
  StateMachineDispatcher::Instance().sendSwitchStateRequest(GameTransitions::ON_PLAYERINFO, *_senderId);
}

void ChatMessageView::dispose() {
  // The tap helper's callback uses this row, so it ends before the panel does.
  if (_tap) _tap->dispose();
  _tap.reset();
  _senderId.reset();
  KPanel::dispose();
}
