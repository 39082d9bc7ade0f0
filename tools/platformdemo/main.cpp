// platformdemo: shows what the display list can do.
//   platformdemo                      opens a window (Escape quits)
//   platformdemo --screenshot out.png --frames N
//                                     runs N frames of virtual time hidden,
//                                     taps the button, writes a screenshot
// Exit codes: 0 fine, 2 bad arguments or assets, 3 no OpenGL ES context.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "DemoAssets.h"
#include "DemoScene.h"
#include "platform/app/Loop.h"
#include "platform/display/AssetLoader.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

using namespace platform;

int main(int argc, char** argv)
{
    std::string screenshot;
    int frames = 30;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A flag that comes last without its value fails this test and ends in the usage message.
        if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else {
            logLine(LogLevel::Error, "usage: platformdemo [--screenshot out.png] [--frames N]");
            return 2;
        }
    }
    namespace fs = std::filesystem;
    // The process id in the name keeps runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("platformdemo-" + std::to_string(::getpid()));
    std::error_code ec;
    // With ec this does not throw. If the folder cannot be made, writing the PNG into it fails
    // below and ends the run with code 2.
    fs::create_directories(dir, ec);
    std::string error;
    if (!writeDemoAssets(dir.string(), error)) {
        logLine(LogLevel::Error, "platformdemo: " + error);
        return 2;
    }

    bool shot = !screenshot.empty();
    // Switched on before the loop and the scene exist, so the whole screenshot run counts virtual
    // time and does not depend on the machine's speed.
    if (shot) Clock::useVirtualTime(true);
    LoopDef def;
    def.window.title = "platform demo";
    def.window.hidden = shot;
    def.window.resizable = !shot;
    def.window.vsync = !shot;
    Loop loop(def);
    if (!loop.ok()) {
        fs::remove_all(dir, ec);
        return 3;
    }
    int code = 0;
    {
        // This block sets the order of teardown: the scene goes first, then the loader, and both
        // are gone before the folder is deleted and while the loop still exists.
        AssetLoader assets(1, true);
        assets.enqueueFolder(dir.string());
        assets.loadQueue();
        DemoScene scene(loop.stage(), assets);
        loop.stage().addEventListener(DisplayEvents::KEY_DOWN, [&](Event& e) {
            if (const KeyboardEvent* k = KeyboardEvent::from(e); k && k->keyCode == KeyCode::BACK) loop.requestQuit();
        });
        if (shot) {
            // The tap comes halfway, leaving frames for the button's new colour to be drawn. With
            // 31 frames this runs 15 and the call after the tap 16, so the total stays exact.
            loop.runFrames(frames / 2);
            scene.tapButton();
            loop.runFrames(frames - frames / 2);
            code = loop.saveScreenshot(screenshot) ? 0 : 3;
        } else {
            loop.run();
        }
        // Clears the stage while the scene is still alive, because the button's listener points
        // into it.
        loop.stage().removeChildren(0, -1, true);
    }
    fs::remove_all(dir, ec);
    return code;
}
