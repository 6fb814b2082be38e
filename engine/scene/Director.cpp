#include "engine/scene/Director.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/InputDelivery.h"
#include "engine/scene/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace te {

Director& Director::instance()
{
    static Director director;
    return director;
}

Director::Director()
{
    updateProjection();
}

Director::~Director()
{
    // The scene goes first, while the scheduler and managers its nodes call are alive.
    reset();
}

void Director::setAnimationInterval(double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        logLine("frame interval %g refused; keeping %g", seconds, interval_);
        return;
    }
    interval_ = seconds;
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    paused_ = false;
}

void Director::stopAnimation()
{
    animating_ = false;
}

void Director::startAnimation()
{
    animating_ = true;
}

void Director::end()
{
    ending_ = true;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    next_ = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (scene) next_ = scene;
}

void Director::setFrameSize(float width, float height)
{
    if (!(width > 0) || !(height > 0)) return;
    frame_ = Size(width, height);
    updateProjection();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        logLine("design resolution %gx%g refused", width, height);
        return;
    }
    design_ = Size(width, height);
    policy_ = policy;
    fitFrame_ = frame_;
    updateProjection();
}

void Director::setPixelRatio(float pixelsPerPoint)
{
    if (pixelsPerPoint > 0) pixelRatio_ = pixelsPerPoint;
    projectionDirty_ = true;
}

void Director::updateProjection()
{
    // The fit is made against the window the design was set for; a later
    // window letterboxes that frame (below).
    float sx = fitFrame_.width / design_.width, sy = fitFrame_.height / design_.height;
    switch (policy_) {
    case ResolutionPolicy::NoBorder:
        scaleX_ = scaleY_ = std::max(sx, sy);
        break;
    case ResolutionPolicy::ShowAll:
        scaleX_ = scaleY_ = std::min(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        scaleX_ = sx;
        scaleY_ = sy;
        break;
    }
    // Bottom-left of the design area in window points measured upwards.
    viewportOrigin_ = Vec2((fitFrame_.width - design_.width * scaleX_) * 0.5f,
                           (fitFrame_.height - design_.height * scaleY_) * 0.5f);
    if (policy_ == ResolutionPolicy::NoBorder) {
        visibleSize_ = Size(fitFrame_.width / scaleX_, fitFrame_.height / scaleY_);
        visibleOrigin_ =
            Vec2((design_.width - visibleSize_.width) * 0.5f, (design_.height - visibleSize_.height) * 0.5f);
    } else {
        visibleSize_ = design_;
        visibleOrigin_ = Vec2();
    }
    shown_ = Rect(0, 0, frame_.width, frame_.height);
    if (!(frame_ == fitFrame_)) {
        // The fitted frame, scaled by k and centred in the window.
        shown_ = letterboxRect(fitFrame_, frame_);
        const float k = shown_.size.width / fitFrame_.width;
        scaleX_ *= k;
        scaleY_ *= k;
        const float bottom = frame_.height - shown_.getMaxY();
        viewportOrigin_ = Vec2(shown_.origin.x + viewportOrigin_.x * k, bottom + viewportOrigin_.y * k);
    }
    projectionDirty_ = true;
}

void Director::setWindowTitle(const std::string& title)
{
    if (title == title_) return;
    title_ = title;
    if (titleHandler_) titleHandler_(title_);
}

void Director::drawBorders()
{
    const std::vector<Rect> bars = letterboxBars(shown_, frame_);
    if (bars.empty()) return;
    const float r = pixelRatio_;
    const SDL_Color c{border_.r, border_.g, border_.b, 255};
    std::vector<SDL_Vertex> v;
    for (const Rect& b : bars) {
        const Vec2 p[4] = {Vec2(b.getMinX() * r, b.getMinY() * r), Vec2(b.getMaxX() * r, b.getMinY() * r),
                           Vec2(b.getMaxX() * r, b.getMaxY() * r), Vec2(b.getMinX() * r, b.getMaxY() * r)};
        for (int i : {0, 1, 2, 2, 3, 0}) v.push_back({{p[i].x, p[i].y}, c, {0, 0}});
    }
    renderer_->drawTriangles(BlendMode::None, v.data(), int(v.size()));
}

Vec2 Director::convertToGL(const Vec2& view) const
{
    return Vec2(view.x, design_.height - view.y);
}

Vec2 Director::convertToUI(const Vec2& world) const
{
    return Vec2(world.x, design_.height - world.y);
}

Vec2 Director::windowToWorld(const Vec2& window) const
{
    return Vec2((window.x - viewportOrigin_.x) / scaleX_,
                (frame_.height - window.y - viewportOrigin_.y) / scaleY_);
}

bool Director::takesTouchAt(const Vec2& window) const
{
    // A press on a bar lands on nothing drawn: the game never hears it.
    return shown_.containsPoint(window);
}

Vec2 Director::worldToWindow(const Vec2& world) const
{
    return Vec2(viewportOrigin_.x + world.x * scaleX_,
                frame_.height - (viewportOrigin_.y + world.y * scaleY_));
}

AffineTransform Director::worldToPixels() const
{
    float r = pixelRatio_;
    return AffineTransform{
        scaleX_ * r, 0, 0, -scaleY_ * r, viewportOrigin_.x * r, (frame_.height - viewportOrigin_.y) * r};
}

void Director::setRenderer(Renderer* renderer)
{
    renderer_ = renderer;
    projectionDirty_ = true;
}

void Director::drawScene()
{
    if (!renderer_) return;
    renderer_->beginFrame(clear_);
    if (running_) {
        AffineTransform view = worldToPixels();
        renderer_->setViewTransform(view);
        running_->visit(*renderer_, view, projectionDirty_);
        projectionDirty_ = false;
    }
    // Over the scene: what lies beyond the game's frame stays hidden.
    drawBorders();
    renderer_->endFrame();
}

void Director::mainLoop(float dt)
{
    dt_ = std::isfinite(dt) && dt > 0 ? dt : 0.f;
    ++frames_;
    totalTime_ += dt_;
    ActionRunner* actions = ActionRunner::installed();
    InputDelivery* input = InputDelivery::installed();
    if (actions) actions->beginFrame(frames_);

    if (next_) {
        // A scene replaced mid-touch must not keep sending moves to the old one.
        if (input) input->cancelAllTouches();
        RefPtr<Scene> old = running_;
        running_ = next_;
        next_.reset();
        if (old && old->isRunning()) old->onExit();
        if (old) old->cleanup();
        old.reset();
        projectionDirty_ = true;
        running_->onEnter();
    }

    MainThreadQueue::instance().drain();
    // The queue or a scene's onEnter may be the first to listen or act.
    if ((input = InputDelivery::installed())) input->deliverQueued(*this);
    if (!paused_) {
        if ((actions = ActionRunner::installed())) actions->update(dt_);
        scheduler_.update(dt_);
    }
    drawScene();
    AutoreleasePool::instance().drain();
}

void Director::reset()
{
    // Teardown: the listeners' owners may be half gone, so nobody is called.
    if (InputDelivery* input = InputDelivery::installed()) input->dropAllTouches();
    next_.reset();
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    ActionRunner* actions = ActionRunner::installed();
    if (actions) actions->removeAllActions();
    scheduler_.unscheduleAll();
    if (InputDelivery* input = InputDelivery::installed()) input->dropListenersAndInput();
    AutoreleasePool::instance().drain();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    frames_ = 0;
    // The frame count starts again, so must the actions' idea of it: an action
    // added before the next frame would otherwise carry the old count and skip
    // its step in the frame that happens to bear that number again.
    if (actions) actions->beginFrame(0);
    totalTime_ = 0;
    dt_ = 0;
}

} // namespace te
