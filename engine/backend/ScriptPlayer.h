// Plays script commands frame by frame into the director's input.
//
// Timing: the commands run one after another. down, move, up, tap, key,
// keydown, keyup, hover, resize, text and compose take one frame; press, drag and pinch take their seconds
// plus one frame; wait takes its seconds; shot saves what the frame it is reached in draws. A script's touch
// ids name fingers; the engine gives touches the lowest free ids, so fingers put down as 0 and 1 are touches
// 0 and 1. A command aimed at a node (@NAME) finds it when it comes to run; a name that does not resolve
// stops the script there: nothing more is played, finished() turns true and error() says which line and name.
// wait @NAME looks for the node before each frame and ends, taking no further frame, once it is shown; not
// shown within its seconds, it stops the script the same way.
#pragma once

#include "engine/backend/GestureSynth.h"
#include "engine/backend/Script.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace te {

class ScriptPlayer
{
public:
    // Screenshot writer: gets the file name as written in the script.
    using ShotHandler = std::function<void(const std::string& file)>;
    // Turns a node path into a window point; false with the reason.
    using TargetResolver = std::function<bool(const std::string& path, Vec2& window, std::string& error)>;

    explicit ScriptPlayer(double frameInterval = 1.0 / 60.0);
    void setFrameInterval(double seconds) { interval_ = seconds; }
    void setShotHandler(ShotHandler handler) { onShot_ = std::move(handler); }
    // Resizes the window (headless runs); without one, resize does nothing.
    void setResizeHandler(std::function<void(int width, int height)> handler)
    {
        onResize_ = std::move(handler);
    }
    // The default looks in the director's running scene (resolveScriptTarget).
    void setTargetResolver(TargetResolver resolver) { resolve_ = std::move(resolver); }

    void queue(const ScriptCommand& command);
    void queue(const std::vector<ScriptCommand>& commands);
    // Queue from code, the same commands by name.
    void down(int id, Vec2 window);
    void move(int id, Vec2 window);
    void up(int id, Vec2 window);
    void tap(Vec2 window);
    void press(Vec2 window, float seconds);
    void drag(Vec2 from, Vec2 to, float seconds);
    // Aimed at a node path ("menu/album", no '@'); a drag moves by `by` window points.
    void tap(const std::string& target);
    void press(const std::string& target, float seconds);
    void drag(const std::string& target, Vec2 by, float seconds);
    void pinch(Vec2 centre, float factor, float seconds);
    void keyBack();
    void key(KeyCode code, uint8_t mods = 0);
    // Typed text, committed at once (as an input method commits a word).
    void text(const std::string& utf8);
    // An input method's word still being composed ("" gives it up).
    void compose(const std::string& utf8);
    void wait(float seconds);

    // Before a frame runs: feeds its input.
    void beforeFrame(InputQueue& input);
    // After the frame is drawn: takes the screenshots due.
    void afterFrame();
    bool finished() const;
    // A name that did not resolve stopped the script.
    bool failed() const { return failed_; }
    const ScriptError& error() const { return error_; }
    // Frames a duration takes (at least 1 for a positive duration).
    int framesFor(float seconds) const;

private:
    double interval_;
    std::deque<ScriptCommand> pending_;
    GestureSynth gestures_;
    int busyFrames_ = 0;
    int waitLeft_ = -1; // frames a wait @NAME still allows; -1: none has started
    bool waitForTarget(const ScriptCommand& c);
    std::vector<std::string> shotsDue_;
    ShotHandler onShot_;
    std::function<void(int, int)> onResize_;
    TargetResolver resolve_;
    bool failed_ = false;
    ScriptError error_;
};

} // namespace te
