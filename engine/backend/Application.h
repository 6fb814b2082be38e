// The application entry the host calls: options in, exit status out.
//
//   te::ApplicationDef def;
//   def.name = "paint"; def.title = "Paint"; def.userAgent = "Paint/1.0";
//   def.headless = true; def.windowWidth = 720; def.windowHeight = 1280;
//   def.scriptPath = "demo.txt"; def.screenshotDir = "shots";
//   def.onStart = [] { ...build and run the first scene...; return true; };
//   return te::runApplication(def);
#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/ScriptPlayer.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace te {

struct ApplicationDef
{
    // The application's name: it opens each line the run writes to stderr
    // ("name: ..."); empty, the lines stand alone.
    std::string name;
    // The window's title; empty: the name.
    std::string title;
    // The User-Agent of the run's HTTP requests; empty: none is sent.
    std::string userAgent;
    bool headless = false;
    int windowWidth = 720;
    int windowHeight = 1280;
    // Desktop: where the window opens and how (the size is the two above);
    // the backend fits it to the displays there are.
    bool windowPositioned = false; // false: centred
    int windowX = 0, windowY = 0;
    bool windowMaximised = false;
    bool fullScreen = false;
    // Desktop: the window's placement as the run ends, for the host to keep.
    std::function<void(const WindowPlacement&)> onWindowPlacement;
    // Headless: the script to play; the run ends when it is done.
    std::string scriptPath;
    // Where `shot` files go (created when missing); "" = the working directory.
    std::string screenshotDir;
    // Headless: the file the sounds that would have played are appended to,
    // one line each (see SoundLog); "" = kept in memory only.
    std::string soundLogPath;
    // Longest run in director seconds; 0 = until the script ends, or for ever
    // in a window. A headless run with neither script nor limit runs 10 s.
    double maxSeconds = 0;
    double frameInterval = 1.0 / 60.0;
    // The engine's random engine is seeded with this; unset, a window seeds it
    // from the clock (sparkles differ run to run) and a headless run with
    // Random::kDefaultSeed, so scripted runs repeat exactly.
    std::optional<uint32_t> randomSeed;

    // Runs once the window and renderer exist; false ends the run with status 1.
    std::function<bool()> onStart;
    std::function<void()> onEnterBackground;
    std::function<void()> onEnterForeground;
    // Runs after the last frame, before the scene is torn down.
    std::function<void()> onEnd;
    // Desktop: files dropped on the window.
    std::function<void(const std::string&)> onFileDropped;
};

// Opens the backend, calls onStart, runs frames until the window closes, the
// director ends, the script finishes or the time is up. 0 on success; 1 when
// the backend or the start failed, the script could not be read, or one of its
// @NAME lines named no tappable node (one line on stderr says why).
int runApplication(const ApplicationDef& def);

// The backend runApplication would use, for hosts that drive frames themselves.
std::unique_ptr<Backend> makeBackend(const ApplicationDef& def);

// The seed runApplication gives the engine's random engine (see randomSeed).
uint32_t startSeed(const ApplicationDef& def);

// A headless run driven from test code: open, queue script commands, step
// frames, read pixels.
class HeadlessSession
{
public:
    explicit HeadlessSession(int width = 720, int height = 1280, double frameInterval = 1.0 / 60.0);
    ~HeadlessSession();
    bool ok() const { return ok_; }
    ScriptPlayer& script() { return player_; }
    // Runs n frames, each the application loop's own frame (input from the
    // script, then the director's frame, then present).
    void step(int frames = 1);
    // Steps until the queued script is done (at most maxFrames); false on timeout.
    bool runScript(int maxFrames = 100000);
    // The last drawn frame.
    bool readPixels(Image& out) const;
    // RGBA of one window pixel of the last frame, from the top-left.
    Color4B pixel(int x, int y) const;
    bool saveScreenshot(const std::string& path) const;
    void setScreenshotDir(const std::string& dir) { shotDir_ = dir; }
    HeadlessBackend& backend() { return *backend_; }

private:
    std::unique_ptr<HeadlessBackend> backend_;
    ScriptPlayer player_;
    std::string shotDir_;
    bool ok_ = false;
};

} // namespace te
