// What the application loop needs of a platform: a renderer of the window's
// size, input, text entry, presenting a frame, a clock, sound, showing a
// message, dropped files.
// The desktop and headless backends implement it; the loop does not know
// which one runs.
#pragma once

#include "engine/backend/WindowPlacement.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace te {

class AudioOutput;
class Renderer;

// Application-level happenings a backend reports to the loop.
struct BackendEvents
{
    bool quit = false;      // the window was closed
    bool minimised = false; // went to the background
    bool restored = false;  // came back to the foreground
};

class Backend
{
public:
    virtual ~Backend() = default;
    // Creates the window (or the memory surface) and the renderer. False with
    // one log line when it cannot; openError() then says why.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual Renderer* renderer() = 0;
    // Window size in points; it may change between polls (the player resized
    // the window), and renderer() with it.
    virtual Size windowSize() const = 0;
    // Pixels per window point.
    virtual float pixelRatio() const { return 1.f; }
    // Collects input into `input` and reports window events.
    virtual void poll(InputQueue& input, BackendEvents& events) = 0;
    // The frame as drawn so far (before present), RGBA from the top-left.
    virtual bool capture(Image& out) = 0;
    // Shows the drawn frame.
    virtual void present() = 0;
    // Seconds since open on this backend's clock.
    virtual double now() const = 0;
    // Waits until the next frame is due; returns the dt the frame should use.
    virtual double waitForNextFrame(double interval) = 0;
    virtual bool isHeadless() const = 0;
    // Where sounds go once open: a device, or a record of what would have
    // played; null when the backend has neither (the run is silent).
    virtual AudioOutput* audio() { return nullptr; }
    // A message the player must see: a dialog over the window, or (the
    // default, for backends with no one watching) a log line.
    virtual void showMessage(const std::string& text, const std::string& title);
    // Files dropped on the window, by full path on the main thread; ignored
    // by backends that have no window.
    virtual void setDropHandler(std::function<void(const std::string&)> handler) { (void)handler; }
    // The window's title; a backend with no window keeps it to itself.
    virtual void setTitle(const std::string& title) { (void)title; }
    // Desktop: where the window should open (before open()), and where it is
    // now (false without a window).
    virtual void setPlacement(const WindowPlacement& placement) { (void)placement; }
    virtual bool placement(WindowPlacement& out) const
    {
        (void)out;
        return false;
    }
    // Text entry on or off (engine/input/TextInput.h), with the field's area
    // in window points. A window runs the platform's text input and input
    // method; a backend with no keyboard only notes it (a script's typed text
    // arrives all the same).
    virtual void setTextInput(bool on, const Rect& area)
    {
        (void)area;
        textInput_ = on;
    }
    bool textInputOn() const { return textInput_; }
    const std::string& openError() const { return openError_; }

protected:
    std::string openError_;
    bool textInput_ = false;
};

// The headless clock asks this before it runs ahead of real time: true while
// HTTP transfers are in flight, or while an extra query a host installs says
// so (other real-time work: a host thread delivering camera frames).
void setRealTimeWorkQuery(std::function<bool()> query);
bool realTimeWorkPending();

} // namespace te
