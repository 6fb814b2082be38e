// What the director and the scene graph ask of whoever turns raw input into
// events: one delivery a frame, cancelling touches when the scene changes,
// forgetting a node's listeners when it dies, and teardown. The scene never
// sees a listener: the input room implements this (EventDispatcher) and
// installs it when it is first asked for, so a program that listens to
// nothing delivers nothing.
#pragma once

namespace te {

class Node;
class WindowMapping;

class InputDelivery
{
public:
    // The delivery in use, or null while nothing ever asked for input.
    static InputDelivery* installed();

    // Turns the input queued since the last frame into events and delivers them.
    virtual void deliverQueued(const WindowMapping& window) = 0;
    // Cancels every touch down (scene replaced, application paused).
    virtual void cancelAllTouches() = 0;
    virtual void removeEventListenersForNode(Node* node) = 0;
    // Teardown, in two steps around the scene's exit: first the touches down
    // are forgotten without telling anyone, then every listener and the input
    // still queued.
    virtual void dropAllTouches() = 0;
    virtual void dropListenersAndInput() = 0;

protected:
    static void install(InputDelivery* delivery);
    ~InputDelivery() = default;
};

} // namespace te
