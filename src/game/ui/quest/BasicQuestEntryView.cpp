#include "ui/quest/BasicQuestEntryView.h"

#include "context/GameContext.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "ui/hud/ResourceBar.h"

BasicQuestEntryView::BasicQuestEntryView(double width, double height, const QuestModel& quest, bool canClaim)
    : KPanel(width, height), _quest(quest) {
  const double pad = UILayout::LAYOUT_PADDING;
  double rewardW = width;
  if (canClaim) {
    TextureProvider* textures = TextureProvider::Instance();
    // The small face, drawn wider: the check mark and the word beside it
    // both need room (on the square face the label had none).
    auto face = textures->getImage(AtlasID::RACING, "button_mini");
    face->setWidth(face->width() * CLAIM_FACE_STRETCH);
    face->setHeight(static_cast<float>(CLAIM_HEIGHT * height));
    _claim = std::make_shared<KButton>(
        UILoca::text("button.claim"), 0xFFFFFF,
        [this](KButton& b) {
          b.disable();  // one claim per row; a new model rebuilds the drawer
          if (GameContext* ctx = GameContext::Instance()) ctx->claimQuest(_quest);
        },
        textures->getImage(AtlasID::RACING, "checkmark"), face);
    // Between the title and the row's end, so that the button's glow (which
    // grows to 1.5 times the button) stays off both titles, this row's and
    // the next one's below.
    addElementPX(_claim, width - _claim->width(), CLAIM_CENTRE * height - _claim->height() / 2);
    _claim->enableBlinkAnimation();
    rewardW -= _claim->width() + pad;
  }
  auto bar = std::make_shared<ResourceBar>(rewardW, 0.5 * height, quest.reward(), true);
  bar->setAlpha(canClaim ? 1.0f : static_cast<float>(OPEN_REWARD_ALPHA));
  addElement(bar, "left", "bottom");
  _reward = bar;
  _text = TextfieldFactory::getNormalTexfield(width, TITLE_HEIGHT * height);
  _text->setText(UILoca::text("quest.description." + quest.id().value_or(""), {{"amount", quest.getAmountString()}}));
  addElement(_text, "center", "top");
}

void BasicQuestEntryView::dispose() {
  _claim.reset();
  _reward.reset();
  _text.reset();
  KPanel::dispose();
}
