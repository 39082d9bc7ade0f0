/*
 * Checks the eight layers that LayerContext puts on the stage and the work it does on them:
 * swapping game renderers, showing one overlay at a time and queueing popups. The tests read the
 * result from the display tree itself, by child order, parent, position and hit test, on a stage
 * of 960 by 540. Fades are moved on by hand with advance, and the overlay double writes its
 * callbacks to a log so that their order can be compared. Renderer tests also watch the static
 * subscriber count, because each swap has to end with one listener.
 */
#include "core/renderer/DownScaleBloomRenderer.h"
#include "core/renderer/Renderer.h"
#include "support/LayersFixture.h"

using layerstest::LayersTest;
using layerstest::TestPopup;

namespace {
// An overlay that is its own display object: a Sprite sized by a single quad. It is reached
// through two bases, so the accessors that IOverlay asks for are forwarded to Sprite. It has to be
// held by a shared_ptr, since getDisplayObject uses shared_from_this.
class TestOverlay : public platform::Sprite, public IOverlay {
 public:
  // The log is borrowed, so it must outlive the overlay; the test declares it before the overlays
  // for that reason.
  TestOverlay(float w, float h, std::vector<std::string>* log, std::string name) : _log(log) {
    setName(std::move(name));
    // The quad is what gives the sprite a width and height, and the placement of the overlay is
    // worked out from these.
    addChild(std::make_shared<platform::Quad>(w, h, 0x40A040));
  }
  void onTransitionFinished() override { _log->push_back(name() + ":shown"); }
  platform::DisplayObjectPtr getDisplayObject() override { return shared_from_this(); }
  // The entry is written first, while the overlay is still on its layer. The test's own shared_ptr
  // keeps the object alive through the removal and the disposal, so its parent can still be
  // checked afterwards.
  void close(std::any) override {
    _log->push_back(name() + ":close");
    removeFromParent();
    dispose();
  }
  // The Sprite:: qualifier is needed here and in the four methods below: without it each would
  // call itself without end.
  platform::DisplayObjectContainer* parent() const override { return platform::Sprite::parent(); }
  float width() const override { return platform::Sprite::width(); }
  float height() const override { return platform::Sprite::height(); }
  void setX(float v) override { platform::Sprite::setX(v); }
  void setY(float v) override { platform::Sprite::setY(v); }

 private:
  std::vector<std::string>* _log;
};
}  // namespace

TEST_F(LayersTest, EightLayersBottomToTopWithTouchesWhereTheyBelong) {
  ASSERT_EQ(stage->numChildren(), 8);
  // Listed from bottom to top, as child 0 is drawn first. The third place holds the renderer's
  // target and not layerGame by name, since another renderer may put an object of its own there.
  const std::vector<platform::DisplayObjectPtr> order = {
      layers->layerGameNONEBG(), layers->layerGameBG(),  layers->gameRenderer()->renderTarget(),
      layers->layerUI(),         layers->layerOverlay(), layers->popupLayer(),
      layers->layerParticle(),   layers->layerTutorial()};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(stage->getChildAt(i), order[static_cast<std::size_t>(i)]) << i;
  // The pass-through renderer shows the game layer itself.
  EXPECT_EQ(layers->gameRenderer()->renderTarget(), layers->layerGame());
  EXPECT_EQ(layers->layerGameNONEBG()->blendMode(), platform::BlendMode::None);
  EXPECT_FALSE(layers->layerGameNONEBG()->touchable());
  EXPECT_FALSE(layers->layerGameBG()->touchable());
  EXPECT_FALSE(layers->layerGame()->touchable());
  EXPECT_FALSE(layers->layerParticle()->touchable());
  EXPECT_TRUE(layers->layerUI()->touchable());
  EXPECT_TRUE(layers->layerTutorial()->touchable());
  // The pass-through renderer counts as a subscriber too, so the number is 1 even without bloom.
  EXPECT_EQ(BaseRenderer::subscribedCount(), 1);
}

TEST_F(LayersTest, RendererChoiceByPerformanceIndexKeepsItsPlace) {
  struct Case {
    int index;
    bool bloom;
  };
  // Each case starts from the renderer the previous one left, so the order covers bloom to bloom
  // (-1, 0), bloom to pass-through (0, 2) and pass-through to pass-through (2, 1).
  for (Case c : {Case{-1, true}, Case{0, true}, Case{2, false}, Case{1, false}}) {
    layers->setPerformanceIndex(c.index);
    auto* r = layers->gameRenderer().get();
    EXPECT_EQ(dynamic_cast<DownScaleBloomRenderer*>(r) != nullptr, c.bloom) << c.index;
    // The new target has to go in directly above layerGameBG. Appended at the end of the stage it
    // would cover the UI and the popups.
    EXPECT_EQ(indexOf(layers->gameRenderer()->renderTarget()), indexOf(layers->layerGameBG()) + 1) << c.index;
    EXPECT_EQ(stage->numChildren(), 8);
    EXPECT_EQ(BaseRenderer::subscribedCount(), 1) << "one renderer listens at a time";
  }
  layers->setPerformanceIndex(0);
  // Holding the shared_ptr keeps the replaced renderer alive. That allows isDisposed to be read
  // after the swap, and a new renderer can't reuse its address and spoil the comparison of
  // pointers.
  auto bloom = layers->gameRenderer();
  layers->setPerformanceIndex(0);
  EXPECT_EQ(layers->gameRenderer(), bloom) << "a second 0 keeps the bloom renderer";
  layers->setPerformanceIndex(1);
  auto pass = layers->gameRenderer();
  layers->setPerformanceIndex(1);
  EXPECT_NE(layers->gameRenderer(), pass) << "a second 1 installs a fresh pass-through renderer";
  EXPECT_TRUE(bloom->isDisposed());
  EXPECT_TRUE(pass->isDisposed());
}

TEST_F(LayersTest, BloomRendererDrawsEveryRenderEventAndLeavesTheLayerWhole) {
  layers->layerGame()->addChild(std::make_shared<platform::Quad>(50, 50, 0xFF0000));
  layers->setPerformanceIndex(0);
  // This raw pointer is good only until the next change of the performance index, so every use of
  // it comes before that call.
  auto* bloom = dynamic_cast<DownScaleBloomRenderer*>(layers->gameRenderer().get());
  ASSERT_NE(bloom, nullptr);
  EXPECT_FLOAT_EQ(bloom->scaleFactor(), 0.35f);
  EXPECT_FLOAT_EQ(bloom->blurAmount(), 2.0f);
  EXPECT_EQ(bloom->effectImage()->blendMode(), platform::BlendMode::Add);
  // Despite the scale factor of 0.35 the effect image has to span the whole 960 by 540 stage, or
  // the glow would not line up with the sharp picture.
  EXPECT_FLOAT_EQ(bloom->effectImage()->width(), 960);
  EXPECT_FLOAT_EQ(bloom->effectImage()->height(), 540);
  stage->dispatchRender();  // draws into both textures on the null backend
  EXPECT_EQ(bloom->renderTarget()->hitTest({10, 10}), nullptr) << "the image of the layer takes no touches";
  layers->setPerformanceIndex(1);
  // The quad added at the start is still the only child: the renderer merely borrows the layer, so
  // its disposal must leave layer and content intact.
  EXPECT_EQ(layers->layerGame()->numChildren(), 1);
  EXPECT_FALSE(layers->layerGame()->isDisposed());
  EXPECT_EQ(layers->gameRenderer()->renderTarget(), layers->layerGame());
}

TEST_F(LayersTest, ResetGameRendererLeavesTheGameLayerDrawn) {
  layers->setPerformanceIndex(0);
  // Starting from bloom makes this a real change: the target moves from the bloom renderer's
  // object back to the layer, which must return to its old place in the stack.
  layers->resetGameRenderer();
  ASSERT_NE(layers->gameRenderer(), nullptr);
  EXPECT_EQ(layers->gameRenderer()->renderTarget(), layers->layerGame());
  EXPECT_EQ(layers->layerGame()->parent(), stage.get());
  EXPECT_EQ(indexOf(layers->layerGame()), indexOf(layers->layerGameBG()) + 1);
  EXPECT_EQ(stage->numChildren(), 8);
  EXPECT_EQ(BaseRenderer::subscribedCount(), 1);
}

TEST_F(LayersTest, ToggleInteractableSwitchesUiOverlayAndPopupsOnly) {
  layers->toggleInteractable(false);
  EXPECT_FALSE(layers->layerUI()->touchable());
  EXPECT_FALSE(layers->layerOverlay()->touchable());
  EXPECT_FALSE(layers->popupLayer()->touchable());
  // The tutorial layer is left out of the switch so that it can take touches while the layers
  // below it are off.
  EXPECT_TRUE(layers->layerTutorial()->touchable());
  layers->toggleInteractable(true);
  EXPECT_TRUE(layers->layerUI()->touchable());
  EXPECT_TRUE(layers->popupLayer()->touchable());
  // Switching on must not enable a layer that was untouchable from the start.
  EXPECT_FALSE(layers->layerParticle()->touchable());
}

TEST_F(LayersTest, ButtonSizeIsMeasuredOnceFromTheButtonImage) {
  const double w = layers->getButtonWidth();
  const double h = layers->getButtonHeight();
  auto img = TextureProvider::Instance()->getImage("ingame", "button");
  EXPECT_DOUBLE_EQ(w, img->width());
  EXPECT_DOUBLE_EQ(h, img->height());
  // Without this an empty image would pass both comparisons above as 0 equals 0.
  EXPECT_GT(w, 0);
}

TEST_F(LayersTest, OverlayFadesInAtTheBottomCentreAndReplacesThePrevious) {
  std::vector<std::string> log;
  auto a = std::make_shared<TestOverlay>(400, 300, &log, "a");
  layers->showOverlay(a);
  EXPECT_EQ(a->parent(), layers->layerOverlay().get());
  // Centred across: (960 - 400) / 2 = 280. Down the screen it stands on the bottom edge: 540 - 300
  // = 240.
  EXPECT_FLOAT_EQ(a->x(), 280);
  EXPECT_FLOAT_EQ(a->y(), 240);
  EXPECT_FLOAT_EQ(a->alpha(), 0);
  // About halfway through the fade, hence an alpha near 0.5. The callback must wait for the end,
  // which has passed after 0.33 + 0.35 = 0.68 seconds.
  advance(0.33);
  EXPECT_NEAR(a->alpha(), 0.5, 0.1);
  EXPECT_TRUE(log.empty());
  advance(0.35);
  EXPECT_FLOAT_EQ(a->alpha(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:shown"}));

  auto b = std::make_shared<TestOverlay>(960, 100, &log, "b");
  layers->showOverlay(b);
  EXPECT_EQ(log.back(), "a:close") << "the old overlay closes before the new one is added";
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(layers->getCurrentOverlay(), b);
  EXPECT_EQ(layers->layerOverlay()->numChildren(), 1);
  advance(0.7);
  EXPECT_EQ(log.back(), "b:shown");

  // An overlay that closed itself stays recorded and is left alone.
  b->close({});
  // Emptied after b has logged its own close, so an entry found below could only come from a
  // second close.
  log.clear();
  layers->closeCurrentOverlay();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(layers->getCurrentOverlay(), b);
}

TEST_F(LayersTest, PopupsShowOneAtATimeNewestQueuedFirst) {
  auto a = std::make_shared<TestPopup>("a", 200, 100);
  auto b = std::make_shared<TestPopup>("b");
  auto c = std::make_shared<TestPopup>("c");
  std::vector<std::string> heard;
  // The listener notes the popup's state at the moment of the event, which shows whether disposal
  // has already happened.
  a->addEventListener(IPopup::POPUP_CLOSE,
                      [&](platform::Event&) { heard.push_back(a->isDisposed() ? "disposed" : "whole"); });
  layers->showPopup(a);
  layers->showPopup(b);
  layers->showPopup(c);
  EXPECT_EQ(layers->currentPopup(), a);
  EXPECT_EQ(a->parent(), layers->popupLayer().get());
  // Centred both ways: (960 - 200) / 2 = 380 and (540 - 100) / 2 = 220.
  EXPECT_FLOAT_EQ(a->x(), 380);
  EXPECT_FLOAT_EQ(a->y(), 220);
  EXPECT_EQ(b->parent(), nullptr) << "queued popups wait off the layers";
  EXPECT_EQ(layers->queuedPopupCount(), 2u);

  a->close();
  EXPECT_EQ(heard, (std::vector<std::string>{"whole"})) << "the owner's listener runs before the disposal";
  EXPECT_EQ(a->disposals, 1);
  EXPECT_EQ(a->parent(), nullptr);
  // The queue works as a stack: c was added after b and so comes first.
  EXPECT_EQ(layers->currentPopup(), c);
  a->close();  // a second close from a disposed popup changes nothing
  EXPECT_EQ(layers->currentPopup(), c);
  EXPECT_EQ(a->disposals, 1);

  layers->closeCurrentPopup();
  // Closing through the context calls the popup's own close, so code that a popup runs there is
  // not passed over.
  EXPECT_EQ(c->closes, 1);
  EXPECT_EQ(layers->currentPopup(), b);
  layers->closeCurrentPopup();
  EXPECT_FALSE(layers->isShowingPopup());
  layers->closeCurrentPopup();  // nothing current: nothing happens
  EXPECT_EQ(layers->popupLayer()->numChildren(), 2) << "only the two text views stay";
}

namespace {
// A popup whose answer to showsAboveTutorial sends it to the tutorial layer instead of the popup
// layer.
class QuestionAboveAll : public TestPopup {
 public:
  using TestPopup::TestPopup;
  bool showsAboveTutorial() const override { return true; }
};
}  // namespace

// The quit question stands on top of the tutorial layer: it takes touches
// while the tutorial has turned the other layers' off, and stays on top of
// what the tutorial adds after it (a new bubble's window-wide tap area).
TEST_F(LayersTest, APopupAboveTheTutorialTakesTouchesThereAndStaysOnTop) {
  // As large as the window, so it would catch a touch at the centre unless the question lies above
  // it.
  auto bubble = std::make_shared<platform::Quad>(960, 540, 0xFFFFFF);
  layers->layerTutorial()->addChild(bubble);
  layers->toggleInteractable(false);
  auto question = std::make_shared<QuestionAboveAll>("quit", 200, 100);
  layers->showPopup(question);
  EXPECT_EQ(question->parent(), layers->layerTutorial().get());
  const platform::Point centre{480, 270};
  // A hit test may return a child of the popup, so the search climbs through the parents until it
  // meets the question or runs out.
  auto hitsQuestion = [&] {
    for (auto* o = stage->hitTest(centre); o; o = o->parent())
      if (o == question.get()) return true;
    return false;
  };
  EXPECT_TRUE(hitsQuestion());

  auto nextBubble = std::make_shared<platform::Quad>(960, 540, 0xFFFFFF);
  layers->layerTutorial()->addChild(nextBubble);
  // Index -1 counts from the end, so this is the topmost child. The bubble was added later, yet
  // the question has to be above it.
  EXPECT_EQ(layers->layerTutorial()->getChildAt(-1), question);
  EXPECT_TRUE(hitsQuestion());

  question->close();
  EXPECT_EQ(question->parent(), nullptr);
  // Just the two bubbles are left: closing the question takes away nothing that belongs to the
  // tutorial.
  EXPECT_EQ(layers->layerTutorial()->numChildren(), 2);
  EXPECT_FALSE(layers->isShowingPopup());
  // A plain popup still goes on the popup layer, under the tutorial.
  auto plain = std::make_shared<TestPopup>("plain");
  layers->showPopup(plain);
  EXPECT_EQ(plain->parent(), layers->popupLayer().get());
}
