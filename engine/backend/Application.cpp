#include "engine/backend/Application.h"

#include "engine/backend/DesktopBackend.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace te {

std::unique_ptr<Backend> makeBackend(const ApplicationDef& def)
{
    if (def.headless) return std::make_unique<HeadlessBackend>(def.windowWidth, def.windowHeight);
    auto desktop = std::make_unique<DesktopBackend>(def.windowWidth, def.windowHeight, def.title);
    if (def.onFileDropped) desktop->setDropHandler(def.onFileDropped);
    return desktop;
}

// The director drawn against a fresh backend: window size, a design area of
// the same size until the game sets its own, the renderer.
static void attachDirector(Backend& backend, double interval)
{
    Director& d = Director::instance();
    d.setAnimationInterval(interval);
    Size w = backend.windowSize();
    d.setFrameSize(w.width, w.height);
    d.setDesignResolutionSize(w.width, w.height, ResolutionPolicy::NoBorder);
    d.setPixelRatio(backend.pixelRatio());
    d.setRenderer(backend.renderer());
}

static void detachDirector()
{
    Director& d = Director::instance();
    d.reset();
    MainThreadQueue::instance().clear();
    AutoreleasePool::instance().drain();
    d.setRenderer(nullptr);
}

static std::string shotPath(const std::string& dir, const std::string& file)
{
    namespace fs = std::filesystem;
    if (fs::path(file).is_absolute() || dir.empty()) return file;
    return (fs::path(dir) / file).string();
}

static bool saveShot(Backend& backend, const std::string& path)
{
    Image image;
    if (backend.capture(image) && savePngFile(path, image, false)) return true;
    std::fprintf(stderr, "tintabel: screenshot %s could not be written\n", path.c_str());
    return false;
}

int runApplication(const ApplicationDef& def)
{
    if (def.windowWidth <= 0 || def.windowHeight <= 0 || !(def.frameInterval > 0)) {
        std::fprintf(stderr, "tintabel: bad window size %dx%d or frame interval\n", def.windowWidth,
                     def.windowHeight);
        return 1;
    }
    std::vector<ScriptCommand> commands;
    if (!def.scriptPath.empty()) {
        ScriptError error;
        if (!loadScriptFile(def.scriptPath, commands, error)) {
            std::fprintf(stderr, "%s\n", error.text().c_str());
            return 1;
        }
    }
    if (!def.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(def.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "tintabel: screenshot folder %s cannot be made: %s\n",
                         def.screenshotDir.c_str(), ec.message().c_str());
            return 1;
        }
    }

    std::unique_ptr<Backend> backend = makeBackend(def);
    if (!backend->open()) {
        std::fprintf(stderr, "tintabel: %s backend could not start: %s\n",
                     def.headless ? "headless" : "window", SDL_GetError());
        return 1;
    }
    if (def.randomSeed) Random::instance().seed(def.randomSeed);
    attachDirector(*backend, def.frameInterval);
    if (auto* desktop = dynamic_cast<DesktopBackend*>(backend.get())) {
        SDL_Window* window = desktop->window();
        setMessageBoxHandler([window](const std::string& text, const std::string& title) {
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window) !=
                0)
                logLine("message box: %s: %s", title.c_str(), text.c_str());
        });
    } else {
        setMessageBoxHandler([](const std::string& text, const std::string& title) {
            logLine("message box: %s: %s", title.c_str(), text.c_str());
        });
    }

    ScriptPlayer player(def.frameInterval);
    player.queue(commands);
    // A shot that cannot be written fails the run: whoever asked for it reads it next.
    bool shotFailed = false;
    player.setShotHandler([&](const std::string& file) {
        if (!saveShot(*backend, shotPath(def.screenshotDir, file))) shotFailed = true;
    });
    const bool scripted = !commands.empty();
    double limit = def.maxSeconds;
    if (limit <= 0 && def.headless && !scripted) limit = 10.0;

    int status = 0;
    if (def.onStart && !def.onStart()) {
        std::fprintf(stderr, "tintabel: the application did not start\n");
        status = 1;
    }
    Director& d = Director::instance();
    bool background = false;
    bool wasStopped = false;
    double started = backend->now();
    while (status == 0 && !d.isEnding()) {
        BackendEvents ev;
        backend->poll(d.input(), ev);
        if (ev.quit) break;
        if (ev.minimised && !background) {
            background = true;
            if (def.onEnterBackground) def.onEnterBackground();
        } else if (ev.restored && background) {
            background = false;
            if (def.onEnterForeground) def.onEnterForeground();
        }
        if (!d.isAnimating()) {
            // Stopped (in the background): keep polling, run no frames.
            if (def.headless) break; // nothing could ever restart it
            if (limit > 0 && backend->now() - started + 1e-9 >= limit) break;
            wasStopped = true;
            SDL_Delay(50);
            continue;
        }
        player.beforeFrame(d.input());
        if (player.failed()) {
            std::fprintf(stderr, "%s\n", player.error().text().c_str());
            status = 1;
            break;
        }
        double dt = backend->waitForNextFrame(d.getAnimationInterval());
        // The time spent stopped is not game time: the first frame back is one interval.
        if (wasStopped) dt = d.getAnimationInterval();
        wasStopped = false;
        d.mainLoop(float(dt));
        player.afterFrame();
        backend->present();
        if (shotFailed) {
            status = 1;
            break;
        }
        if (scripted && player.finished()) break;
        double elapsed = def.headless ? d.getTotalTime() : backend->now() - started;
        if (limit > 0 && elapsed + 1e-9 >= limit) break;
    }
    if (def.onEnd) def.onEnd();
    detachDirector();
    setMessageBoxHandler(nullptr);
    TextureCache::instance().releaseRendererData();
    backend->close();
    return status;
}

// ---- HeadlessSession

HeadlessSession::HeadlessSession(int width, int height, double frameInterval)
    : backend_(std::make_unique<HeadlessBackend>(width, height)), player_(frameInterval)
{
    ok_ = backend_->open();
    if (!ok_) return;
    attachDirector(*backend_, frameInterval);
    player_.setShotHandler(
        [this](const std::string& file) { saveShot(*backend_, shotPath(shotDir_, file)); });
}

HeadlessSession::~HeadlessSession()
{
    if (ok_) detachDirector();
    backend_->close();
}

void HeadlessSession::step(int frames)
{
    if (!ok_) return;
    Director& d = Director::instance();
    for (int i = 0; i < frames; ++i) {
        player_.beforeFrame(d.input());
        double dt = backend_->waitForNextFrame(d.getAnimationInterval());
        d.mainLoop(float(dt));
        player_.afterFrame();
        backend_->present();
    }
}

bool HeadlessSession::runScript(int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (player_.finished()) return !player_.failed();
        step(1);
    }
    return player_.finished() && !player_.failed();
}

bool HeadlessSession::readPixels(Image& out) const
{
    return backend_->readPixels(out);
}

Color4B HeadlessSession::pixel(int x, int y) const
{
    Image image;
    if (!backend_->readPixels(image) || x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {0, 0, 0, 0};
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

bool HeadlessSession::saveScreenshot(const std::string& path) const
{
    return backend_->saveScreenshot(path);
}

} // namespace te
