#include "engine/backend/ScriptPlayer.h"

#include "engine/backend/ScriptTarget.h"

#include <cmath>
#include <sstream>

namespace te {

ScriptPlayer::ScriptPlayer(double frameInterval)
    : interval_(frameInterval > 0 ? frameInterval : 1.0 / 60.0), resolve_(resolveScriptTarget)
{
}

int ScriptPlayer::framesFor(float seconds) const
{
    if (!(seconds > 0)) return 0;
    return std::max(1, int(std::lround(seconds / interval_)));
}

void ScriptPlayer::queue(const ScriptCommand& command)
{
    pending_.push_back(command);
}

void ScriptPlayer::queue(const std::vector<ScriptCommand>& commands)
{
    for (const auto& c : commands) pending_.push_back(c);
}

static ScriptCommand command(ScriptCommand::Kind kind)
{
    ScriptCommand c{};
    c.kind = kind;
    return c;
}

void ScriptPlayer::down(int id, Vec2 window)
{
    auto c = command(ScriptCommand::Kind::Down);
    c.id = id, c.a = window;
    queue(c);
}

void ScriptPlayer::move(int id, Vec2 window)
{
    auto c = command(ScriptCommand::Kind::Move);
    c.id = id, c.a = window;
    queue(c);
}

void ScriptPlayer::up(int id, Vec2 window)
{
    auto c = command(ScriptCommand::Kind::Up);
    c.id = id, c.a = window;
    queue(c);
}

void ScriptPlayer::tap(Vec2 window)
{
    auto c = command(ScriptCommand::Kind::Tap);
    c.a = window;
    queue(c);
}

void ScriptPlayer::press(Vec2 window, float seconds)
{
    auto c = command(ScriptCommand::Kind::Press);
    c.a = window, c.seconds = seconds;
    queue(c);
}

void ScriptPlayer::drag(Vec2 from, Vec2 to, float seconds)
{
    auto c = command(ScriptCommand::Kind::Drag);
    c.a = from, c.b = to, c.seconds = seconds;
    queue(c);
}

void ScriptPlayer::tap(const std::string& target)
{
    auto c = command(ScriptCommand::Kind::Tap);
    c.target = target;
    queue(c);
}

void ScriptPlayer::press(const std::string& target, float seconds)
{
    auto c = command(ScriptCommand::Kind::Press);
    c.target = target, c.seconds = seconds;
    queue(c);
}

void ScriptPlayer::drag(const std::string& target, Vec2 by, float seconds)
{
    auto c = command(ScriptCommand::Kind::Drag);
    c.target = target, c.b = by, c.seconds = seconds;
    queue(c);
}

void ScriptPlayer::pinch(Vec2 centre, float factor, float seconds)
{
    auto c = command(ScriptCommand::Kind::Pinch);
    c.a = centre, c.factor = factor, c.seconds = seconds;
    queue(c);
}

void ScriptPlayer::keyBack()
{
    key(KeyCode::Back);
}

void ScriptPlayer::key(KeyCode code, uint8_t mods)
{
    auto c = command(ScriptCommand::Kind::Key);
    c.key = code, c.mods = mods;
    queue(c);
}

void ScriptPlayer::text(const std::string& utf8)
{
    auto c = command(ScriptCommand::Kind::Text);
    c.text = utf8;
    queue(c);
}

void ScriptPlayer::compose(const std::string& utf8)
{
    auto c = command(ScriptCommand::Kind::Compose);
    c.text = utf8;
    queue(c);
}

void ScriptPlayer::wait(float seconds)
{
    auto c = command(ScriptCommand::Kind::Wait);
    c.seconds = seconds;
    queue(c);
}

void ScriptPlayer::beforeFrame(InputQueue& input)
{
    // Script finger ids are used as raw finger ids: the dispatcher turns them
    // into dense touch ids. The gesture synthesiser's fingers sit far above.
    while (busyFrames_ == 0 && !pending_.empty()) {
        if (pending_.front().kind == ScriptCommand::Kind::Wait && !pending_.front().target.empty()) {
            if (!waitForTarget(pending_.front())) break;
            pending_.pop_front();
            continue;
        }
        ScriptCommand c = pending_.front();
        pending_.pop_front();
        using K = ScriptCommand::Kind;
        if (!c.target.empty()) {
            std::string why;
            Vec2 at;
            if (!resolve_ || !resolve_(c.target, at, why)) {
                failed_ = true;
                error_ = ScriptError{c.source, c.line, "@" + c.target + ": " + why};
                pending_.clear();
                return;
            }
            // A drag's b is its offset from the node; the gesture wants the end point.
            if (c.kind == K::Drag) c.b = at + c.b;
            c.a = at;
        }
        switch (c.kind) {
        case K::Down:
            input.touchDown(c.id, c.a);
            busyFrames_ = 1;
            break;
        case K::Move:
            input.touchMove(c.id, c.a);
            busyFrames_ = 1;
            break;
        case K::Up:
            input.touchUp(c.id, c.a);
            busyFrames_ = 1;
            break;
        case K::Tap:
            gestures_.press(c.a, 0);
            busyFrames_ = 1;
            break;
        case K::Press: {
            int n = framesFor(c.seconds);
            gestures_.press(c.a, n);
            busyFrames_ = n + 1;
            break;
        }
        case K::Drag: {
            int n = std::max(1, framesFor(c.seconds));
            gestures_.drag(c.a, c.b, n);
            busyFrames_ = n + 1;
            break;
        }
        case K::Pinch: {
            int n = std::max(1, framesFor(c.seconds));
            gestures_.pinch(c.a, c.factor, n);
            busyFrames_ = n + 1;
            break;
        }
        case K::Key:
            input.keyPress(c.key, c.mods);
            busyFrames_ = 1;
            break;
        case K::KeyDown:
            input.keyDown(c.key, c.mods);
            busyFrames_ = 1;
            break;
        case K::KeyUp:
            input.keyUp(c.key, c.mods);
            busyFrames_ = 1;
            break;
        case K::Text:
            input.text(c.text);
            busyFrames_ = 1;
            break;
        case K::Compose:
            input.composing(c.text);
            busyFrames_ = 1;
            break;
        case K::Hover:
            input.hover(c.a);
            busyFrames_ = 1;
            break;
        case K::Resize:
            if (onResize_) onResize_(c.width, c.height);
            busyFrames_ = 1;
            break;
        case K::Wait:
            busyFrames_ = framesFor(c.seconds);
            break;
        case K::Shot:
            shotsDue_.push_back(c.file);
            busyFrames_ = 1;
            break;
        }
    }
    gestures_.feed(input);
    if (busyFrames_ > 0) --busyFrames_;
}

bool ScriptPlayer::waitForTarget(const ScriptCommand& c)
{
    std::string why;
    Vec2 at;
    if (resolve_ && resolve_(c.target, at, why)) {
        waitLeft_ = -1;
        return true;
    }
    if (waitLeft_ < 0) waitLeft_ = framesFor(c.seconds);
    if (waitLeft_ == 0) {
        waitLeft_ = -1;
        failed_ = true;
        std::ostringstream s;
        s << "@" << c.target << ": " << why << " after waiting " << c.seconds << " s";
        error_ = ScriptError{c.source, c.line, s.str()};
        pending_.clear();
        return false;
    }
    --waitLeft_;
    return false;
}

void ScriptPlayer::afterFrame()
{
    for (const auto& f : shotsDue_)
        if (onShot_) onShot_(f);
    shotsDue_.clear();
}

bool ScriptPlayer::finished() const
{
    if (failed_) return true;
    return pending_.empty() && busyFrames_ == 0 && !gestures_.busy() && shotsDue_.empty();
}

} // namespace te
