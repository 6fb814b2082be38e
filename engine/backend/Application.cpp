#include "engine/backend/Application.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/backend/FrameDriver.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <cstdio>
#include <filesystem>

namespace te {

std::unique_ptr<Backend> makeBackend(const ApplicationDef& def)
{
    std::unique_ptr<Backend> backend;
    if (def.headless)
        backend = std::make_unique<HeadlessBackend>(def.windowWidth, def.windowHeight);
    else
        backend =
            makeWindowBackend(def.windowWidth, def.windowHeight, def.title.empty() ? def.name : def.title);
    if (def.onFileDropped) backend->setDropHandler(def.onFileDropped);
    WindowPlacement place;
    place.width = def.windowWidth;
    place.height = def.windowHeight;
    place.positioned = def.windowPositioned;
    place.x = def.windowX;
    place.y = def.windowY;
    place.maximised = def.windowMaximised;
    place.fullScreen = def.fullScreen;
    backend->setPlacement(place);
    return backend;
}

// One line on stderr, opened by the application's name when it has one.
uint32_t startSeed(const ApplicationDef& def)
{
    if (def.randomSeed) return *def.randomSeed;
    return def.headless ? Random::kDefaultSeed : clockSeed();
}

static void complain(const std::string& name, const std::string& text)
{
    if (name.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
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
    Backend* titled = &backend;
    d.setWindowTitleHandler([titled](const std::string& title) { titled->setTitle(title); });
    setTextInputHandler([titled](bool on, const Rect& area) { titled->setTextInput(on, area); });
}

// The window was resized (by the player, or a script): the director letterboxes
// the game's frame into it; a headless resize brings a new renderer.
static void followWindow(Backend& backend)
{
    Director& d = Director::instance();
    const Size w = backend.windowSize();
    const Size f = d.getFrameSize();
    if (w.width != f.width || w.height != f.height) d.setFrameSize(w.width, w.height);
    if (backend.pixelRatio() != d.getPixelRatio()) d.setPixelRatio(backend.pixelRatio());
    if (backend.renderer() != d.getRenderer()) d.setRenderer(backend.renderer());
}

static void detachDirector()
{
    Director& d = Director::instance();
    d.reset();
    d.setWindowTitleHandler(nullptr);
    stopTextInput();
    setTextInputHandler(nullptr);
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

static bool saveShot(Backend& backend, const std::string& path, const std::string& name)
{
    Image image;
    if (backend.capture(image) && savePngFile(path, image, false)) return true;
    complain(name, "screenshot " + path + " could not be written");
    return false;
}

// One frame, the same for the application loop and a test's session: the
// script's input for it, the wait for its time (unless the caller waited
// already: `waited` is then its dt), the director's frame, present.
// After a stop the frame is one interval long: time spent stopped is not game time.
// One frame, the same in a window and in a headless session. False, and no
// frame, when the script failed before it (a widget it names is not there)
// and the run ends on a failed script; a test's session steps on regardless
// and reads the failure itself.
static bool runFrame(Backend& backend, ScriptPlayer& player, bool afterStop, bool endOnScriptFailure,
                     double waited = -1)
{
    Director& d = Director::instance();
    player.beforeFrame(EventDispatcher::instance().input());
    if (endOnScriptFailure && player.failed()) return false;
    followWindow(backend);
    double dt = waited >= 0 ? waited : backend.waitForNextFrame(d.getAnimationInterval());
    if (afterStop) dt = d.getAnimationInterval();
    d.mainLoop(float(dt));
    player.afterFrame();
    backend.present();
    return true;
}

namespace {

// Everything one run holds between frames. It lives on the heap: where the
// browser drives the frames, the call that started the run has returned long
// before the last one.
struct ApplicationRun
{
    ApplicationDef def;
    std::unique_ptr<Backend> backend;
    ScriptPlayer player;
    bool shotFailed = false;
    bool scripted = false;
    double limit = 0;
    int status = 0;
    bool background = false;
    bool wasStopped = false;
    double started = 0;

    ApplicationRun(const ApplicationDef& d) : def(d), player(d.frameInterval) {}

    // One turn of the loop; false when the run is over.
    bool turn()
    {
        Director& d = Director::instance();
        if (status != 0 || d.isEnding()) return false;
        // A window waits for the frame's time before it reads input: a touch
        // that comes during the wait is answered in this frame, not the next
        // (a frame sooner to its sound).
        double waited = -1;
        if (!def.headless && d.isAnimating() && !wasStopped)
            waited = backend->waitForNextFrame(d.getAnimationInterval());
        BackendEvents ev;
        backend->poll(EventDispatcher::instance().input(), ev);
        if (ev.quit) return false;
        if (ev.minimised && !background) {
            background = true;
            if (def.onEnterBackground) def.onEnterBackground();
        } else if (ev.restored && background) {
            background = false;
            if (def.onEnterForeground) def.onEnterForeground();
        }
        if (!d.isAnimating()) {
            // Stopped (in the background): keep polling, run no frames.
            if (def.headless) return false; // nothing could ever restart it
            if (limit > 0 && backend->now() - started + 1e-9 >= limit) return false;
            wasStopped = true;
            pauseWhileStopped();
            return true;
        }
        if (!runFrame(*backend, player, wasStopped, true, waited)) {
            std::fprintf(stderr, "%s\n", player.error().text().c_str());
            status = 1;
            return false;
        }
        wasStopped = false;
        if (shotFailed) {
            status = 1;
            return false;
        }
        if (scripted && player.finished()) return false;
        double elapsed = def.headless ? d.getTotalTime() : backend->now() - started;
        return !(limit > 0 && elapsed + 1e-9 >= limit);
    }

    int finish()
    {
        WindowPlacement place;
        if (def.onWindowPlacement && backend->placement(place)) def.onWindowPlacement(place);
        if (def.onEnd) def.onEnd();
        detachDirector();
        SoundPlayer::instance().setOutput(nullptr);
        setMessageBoxOverride(nullptr);
        setMessageBoxHandler(nullptr);
        HttpClient::setUserAgent("");
        TextureCache::instance().releaseRendererData();
        backend->close();
        return status;
    }
};

} // namespace

int runApplication(const ApplicationDef& def)
{
    if (def.windowWidth <= 0 || def.windowHeight <= 0 || !(def.frameInterval > 0)) {
        complain(def.name, "bad window size " + std::to_string(def.windowWidth) + "x" +
                               std::to_string(def.windowHeight) + " or frame interval");
        return 1;
    }
    std::vector<ScriptCommand> commands;
    if (!def.scriptPath.empty()) {
        ScriptError error;
        if (!loadScriptFile(def.scriptPath, commands, error)) {
            complain("", error.text());
            return 1;
        }
    }
    if (!def.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(def.screenshotDir, ec);
        if (ec) {
            complain(def.name, "screenshot folder " + def.screenshotDir + " cannot be made: " + ec.message());
            return 1;
        }
    }

    auto run = std::make_shared<ApplicationRun>(def);
    run->backend = makeBackend(def);
    Backend& backend = *run->backend;
    if (!backend.open()) {
        complain(def.name, std::string(def.headless ? "headless" : "window") +
                               " backend could not start: " + backend.openError());
        return 1;
    }
    Random::instance().seed(startSeed(def));
    attachDirector(backend, def.frameInterval);
    if (auto* headless = dynamic_cast<HeadlessBackend*>(&backend); headless && !def.soundLogPath.empty())
        headless->soundLog().setFile(def.soundLogPath);
    SoundPlayer::instance().setOutput(backend.audio());
    Backend* shown = &backend;
    setMessageBoxHandler(
        [shown](const std::string& text, const std::string& title) { shown->showMessage(text, title); });
    HttpClient::setUserAgent(def.userAgent);

    ApplicationRun* r = run.get();
    r->player.queue(commands);
    // A shot that cannot be written fails the run: whoever asked for it reads it next.
    r->player.setShotHandler([r](const std::string& file) {
        if (!saveShot(*r->backend, shotPath(r->def.screenshotDir, file), r->def.name)) r->shotFailed = true;
    });
    if (auto* headless = dynamic_cast<HeadlessBackend*>(&backend))
        r->player.setResizeHandler([headless](int w, int h) { headless->resize(w, h); });
    r->scripted = !commands.empty();
    r->limit = def.maxSeconds;
    if (r->limit <= 0 && def.headless && !r->scripted) r->limit = 10.0;

    if (def.onStart && !def.onStart()) {
        complain(def.name, "the application did not start");
        r->status = 1;
    }
    r->started = backend.now();
    return driveFrames([run] { return run->turn(); }, [run] { return run->finish(); });
}

// ---- HeadlessSession

HeadlessSession::HeadlessSession(int width, int height, double frameInterval)
    : backend_(std::make_unique<HeadlessBackend>(width, height)), player_(frameInterval)
{
    ok_ = backend_->open();
    if (!ok_) return;
    attachDirector(*backend_, frameInterval);
    SoundPlayer::instance().setOutput(backend_->audio());
    player_.setShotHandler(
        [this](const std::string& file) { saveShot(*backend_, shotPath(shotDir_, file), ""); });
    player_.setResizeHandler([this](int w, int h) { backend_->resize(w, h); });
}

HeadlessSession::~HeadlessSession()
{
    if (ok_) detachDirector();
    if (SoundPlayer::instance().output() == backend_->audio()) SoundPlayer::instance().setOutput(nullptr);
    backend_->close();
}

void HeadlessSession::step(int frames)
{
    if (!ok_) return;
    for (int i = 0; i < frames; ++i) runFrame(*backend_, player_, false, false);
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
