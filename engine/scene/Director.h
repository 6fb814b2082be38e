// The director: one per application, on the main thread. It owns the frame
// loop's work (main-thread queue, input, actions, updates, drawing, the
// autorelease pool), the running scene and the mapping between the window
// and the design resolution.
//
// Coordinates: the window is measured in points from its top-left; the design
// area is measured in design points from its bottom-left (y up). The no-border
// policy scales the design area uniformly to cover the whole window, centred,
// cropping what sticks out.
//
// The fit is made for the window the design resolution was set against. When
// the window changes size afterwards, the game keeps its design resolution
// and the area it saw: that frame is scaled uniformly to the largest size that
// fits the new window, centred, and bars of the border colour cover the rest.
// Touches map through the same transform; one that starts on a bar is dropped.
//
// The director knows the runner of actions and the delivery of input only
// through the scene's interfaces (ActionRunner, InputDelivery): the rooms that
// implement them stand on the scene, not the other way round.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/WindowMapping.h"

#include <functional>
#include <string>

namespace te {

class Renderer;

enum class ResolutionPolicy {
    NoBorder, // uniform scale covering the window; the visible area may be smaller than the design
    ShowAll,  // uniform scale fitting inside the window; the design may be letter-boxed
    ExactFit, // each axis scaled on its own
};

class Director : public WindowMapping
{
public:
    static Director& instance();
    // Shorthand the game code reads well.
    static Director* getInstance() { return &instance(); }
    ~Director();

    // ---- frame loop
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    // The dt of the frame being run (the interval on the headless clock).
    float getDeltaTime() const { return dt_; }
    uint64_t getTotalFrames() const { return frames_; }
    // Seconds of the director's clock since start (sum of dts).
    double getTotalTime() const { return totalTime_; }
    // Paused: no actions and no updates, drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopped: the application loop does not run frames (the application is
    // in the background). The loop itself asks isAnimating().
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Asks the application loop to end after this frame.
    void end();
    bool isEnding() const { return ending_; }

    // ---- scenes
    // The first scene. A second call replaces.
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame; the old one
    // exits and is released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene the next frame runs and delivers its input to: the new one
    // while a change is pending, else the running one.
    Scene* getNextFrameScene() const { return next_ ? next_.get() : running_.get(); }

    // ---- window and design resolution
    void setFrameSize(float width, float height); // window points (backend)
    Size getFrameSize() const { return frame_; }
    // Where the game's frame is drawn in the window (window points from the
    // top-left): the whole window until it is resized, then the letterbox.
    Rect getShownWindowRect() const { return shown_; }
    // The colour of the bars beside a letterboxed frame.
    void setBorderColor(const Color4B& c) { border_ = c; }
    Color4B getBorderColor() const { return border_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    // The design size (what the game lays out against).
    Size getWinSize() const { return design_; }
    // The part of the design area the window shows, and where it starts.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    // Window points per design point.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // View (design points, y down from the top of the design area) ↔ world.
    Vec2 convertToGL(const Vec2& view) const;
    Vec2 convertToUI(const Vec2& world) const override;
    // Window points from the top-left ↔ world.
    Vec2 windowToWorld(const Vec2& window) const override;
    Vec2 worldToWindow(const Vec2& world) const;
    bool takesTouchAt(const Vec2& window) const override;

    // ---- services
    Scheduler* getScheduler() { return &scheduler_; }

    // ---- engine side
    // The backend's renderer; null drops drawing (tests of pure logic).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4B& c) { clear_ = c; }
    // The window's title goes through the handler the application installs
    // (a headless run keeps it for tests to read).
    void setWindowTitle(const std::string& title);
    const std::string& getWindowTitle() const { return title_; }
    void setWindowTitleHandler(std::function<void(const std::string&)> handler)
    {
        titleHandler_ = std::move(handler);
    }
    // One whole frame with the given dt: pending scene, main-thread queue,
    // input, actions, updates, drawing, autorelease pool.
    void mainLoop(float dt);
    // Draws the running scene (part of mainLoop; the benchmarks call it alone).
    void drawScene();
    // Window points → pixels of the output (HiDPI windows differ).
    void setPixelRatio(float pixelsPerPoint);
    float getPixelRatio() const { return pixelRatio_; }
    // The transform from world points to output pixels.
    AffineTransform worldToPixels() const;
    // Drops the scene, listeners, actions and schedules (application end, tests).
    void reset();

private:
    Director();
    void updateProjection();

    double interval_ = 1.0 / 60.0;
    float dt_ = 0;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
    bool paused_ = false, animating_ = true, ending_ = false;
    RefPtr<Scene> running_, next_;
    Size frame_{720, 1280}, design_{720, 1280}, visibleSize_{720, 1280};
    Vec2 visibleOrigin_;
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float scaleX_ = 1, scaleY_ = 1, pixelRatio_ = 1;
    Vec2 viewportOrigin_;      // design area's bottom-left, window points measured upwards
    Size fitFrame_{720, 1280}; // the window the design resolution was fitted to
    Rect shown_{0, 0, 720, 1280};
    Color4B border_{0, 0, 0, 255};
    std::string title_;
    std::function<void(const std::string&)> titleHandler_;
    void drawBorders();
    Scheduler scheduler_;
    Renderer* renderer_ = nullptr;
    Color4B clear_{0, 0, 0, 255};
    bool projectionDirty_ = true;
};

} // namespace te
