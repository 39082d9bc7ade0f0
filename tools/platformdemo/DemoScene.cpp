/*
 * The constructor builds the whole scene and adds it to the stage, back to front where things
 * overlap. After that three things change it: the shared animation clock drives the clip, a frame
 * hook moves the box, and a touch listener recolours the button. Impl holds what these need, and
 * the callbacks keep a plain pointer to it. The destructor takes back the hook and the clip but
 * leaves the objects on the stage, so the owner must clear the stage before touches can reach a
 * button whose scene is gone.
 */
#include "DemoScene.h"

#include <numbers>

#include "platform/app/FrameHooks.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/AssetLoader.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Image.h"
#include "platform/display/Mesh.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TiledImage.h"
#include "platform/display/TouchEvent.h"

using namespace platform;

struct DemoScene::Impl {
    // Held by reference for tapButton, so the stage must outlive the scene.
    Stage& stage;
    std::shared_ptr<MovieClip> clip;
    std::shared_ptr<Quad> mover, button;
    FrameHookId hook = 0;
    double time = 0;
    explicit Impl(Stage& s) : stage(s) {}
    // The hook captured a plain Impl pointer and the clock was given a plain clip pointer. Both
    // are withdrawn here, before the members they lead to are destroyed.
    ~Impl()
    {
        removeFrameHook(hook);
        if (clip) AnimationClock::shared().remove(clip.get());
    }
};

DemoScene::DemoScene(Stage& stage, AssetLoader& assets) : _impl(std::make_unique<Impl>(stage))
{
    stage.setColor(0x102030);
    // An image missing from the atlas shows up as the placeholder instead of passing a null
    // texture on.
    auto tex = [&](const char* n) {
        auto t = assets.getTexture(n);
        return t ? t : assets.getTexture("missinggfx");
    };

    auto red = std::make_shared<Image>(tex("red"));
    red->setPosition(40, 60);
    red->setWidth(120);
    red->setHeight(120);
    stage.addChild(red);

    auto tiled = std::make_shared<TiledImage>(tex("stripe"), 240, 120);
    tiled->setPosition(200, 60);
    tiled->setSmoothing(TextureSmoothing::None);
    stage.addChild(tiled);

    auto mesh = std::make_shared<Mesh>(tex("white"));
    // UVs stay inside the image so sampling does not reach its neighbours.
    mesh->addVertex(0, 0, 0.2f, 0.2f, 0x00FF00);
    mesh->addVertex(120, 0, 0.8f, 0.2f, 0x00FF00);
    mesh->addVertex(0, 120, 0.2f, 0.8f, 0x00FF00);
    // Indices follow the order in which the vertices were added, from 0. The right angle is at the
    // top left, and the lower right half of the 120x120 square stays uncovered.
    mesh->addTriangle(0, 1, 2);
    mesh->setPosition(480, 60);
    stage.addChild(mesh);

    // clip_01 is listed twice, so the clip is cyan for two of its three frames and magenta for
    // one.
    _impl->clip =
        std::make_shared<MovieClip>(std::vector<TexturePtr>{tex("clip_01"), tex("clip_01"), tex("clip_02")}, 6);
    _impl->clip->setPosition(640, 60);
    // 7.5 times 16 pixels gives the 120 points the screenshot test expects.
    _impl->clip->setScale(120.0f / 16.0f);
    _impl->clip->setSmoothing(TextureSmoothing::None);
    AnimationClock::shared().add(_impl->clip.get());
    stage.addChild(_impl->clip);

    std::string fnt = assets.getText("demofont");
    // One descriptor serves both fonts, since the black glyphs lie at the same places within their
    // own image. The names given here are the ones TextFormat uses below.
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(tex("font_0"), fnt), "demo");
    TextField::registerBitmapFont(std::make_shared<BitmapFont>(tex("font_1"), fnt), "demo_black");
    auto white = std::make_shared<TextField>(400, 60, "Hello GPU text",
                                             TextFormat{"demo", 40, 0xFFFFFF, HAlign::Left, VAlign::Center});
    white->setPosition(40, 220);
    stage.addChild(white);
    // Added before the black text, so that it lies behind the glyphs.
    auto panel = std::make_shared<Quad>(400, 60, 0xC0C0C0);
    panel->setPosition(40, 300);
    stage.addChild(panel);
    // The black comes from the glyph image itself; the format's colour stays white.
    auto black = std::make_shared<TextField>(400, 60, "Black glyphs",
                                             TextFormat{"demo_black", 40, 0xFFFFFF, HAlign::Center, VAlign::Center});
    black->setPosition(40, 300);
    stage.addChild(black);

    auto rt = RenderTexture::create(120, 120);
    rt->drawBundled([&] {
        rt->clear(0xFF8000, 1);
        Quad blue(60, 60, 0x0000FF);
        // Moves the 60x60 quad to (60, 60), where it fills the lower right quarter of the 120x120
        // texture.
        Matrix at = Matrix::translation(60, 60);
        rt->draw(blue, &at);
        Image stripe(tex("stripe"));
        Matrix corner = Matrix::translation(0, 80);
        rt->draw(stripe, &corner, 0.8f);
    });
    auto shown = std::make_shared<Image>(rt);
    shown->setPosition(480, 220);
    stage.addChild(shown);

    _impl->mover = std::make_shared<Quad>(40, 40, 0xFFFFFF);
    _impl->mover->setPosition(40, 420);
    stage.addChild(_impl->mover);
    // The callbacks take this pointer rather than the scene's own address. Impl lives on the heap
    // and stays in place for as long as the scene does.
    Impl* impl = _impl.get();
    // Moved by real time the way a tween moves things.
    _impl->hook = addFrameHook([impl](double s) {
        impl->time += s;
        // The position is worked out from the total time, not from the last position, so the frame
        // rate does not alter the path. After 0.5 s x is 40 + 120 = 160.
        impl->mover->setX(40 + static_cast<float>(impl->time) * 240);
    });

    _impl->button = std::make_shared<Quad>(160, 80, 0x808080);
    _impl->button->setPosition(500, 400);
    _impl->button->addEventListener(DisplayEvents::TOUCH, [impl](Event& e) {
        if (const TouchEvent* te = TouchEvent::from(e))
            if (te->getTouch(impl->button.get(), TouchPhase::Ended)) impl->button->setColor(0x00C000);
    });
    stage.addChild(_impl->button);

    auto blurred = std::make_shared<Sprite>();
    blurred->addChild(std::make_shared<Quad>(60, 60, 0xFFFFFF));
    blurred->setPosition(720, 410);
    blurred->setFilter(std::make_shared<BlurFilter>(3, 3));
    stage.addChild(blurred);

    auto turned = std::make_shared<Sprite3D>();
    auto face = std::make_shared<Image>(tex("red"));
    // Three times 32 pixels is 96, so the pivot at 48 is the middle of the panel. It turns about
    // its centre, and the position below places that centre, not a corner.
    face->setScale(3);
    turned->addChild(face);
    turned->setPivotX(48);
    turned->setPivotY(48);
    turned->setPosition(880, 300);
    turned->setRotationY(std::numbers::pi_v<float> / 4);
    stage.addChild(turned);
}

// Defined here because unique_ptr needs the full Impl type to delete it, and the header only
// declares it.
DemoScene::~DemoScene() = default;

// (580, 440) is the centre of the 160x80 button at (500, 400), so the two must be changed
// together. Both phases use touch id 1, which makes them one tap.
void DemoScene::tapButton()
{
    _impl->stage.injectTouch(1, TouchPhase::Began, 580, 440);
    _impl->stage.injectTouch(1, TouchPhase::Ended, 580, 440);
}
