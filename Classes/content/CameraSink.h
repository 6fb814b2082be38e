// Where the agent hands camera frames and album photos. The capture code
// installs one; until then frames and photos are dropped, as on a host
// without a camera.
//
// It lies this low so that both the platform agent, which delivers to it, and
// the screens' camera interface, which installs it, can name it.
#pragma once

#include <cstddef>
#include <cstdint>

class CameraSink
{
public:
    virtual ~CameraSink() = default;
    // Host frame thread. `size` is the byte count the host passed, so a frame
    // shorter than its width and height need can be refused.
    virtual void OnCameraFrame(const uint8_t* data, size_t size, int width, int height) = 0;
    // Host thread; RGBA pixels.
    virtual void OnPickPhoto(const uint8_t* data, size_t size, int width, int height) = 0;
    // Main thread, just before the host is asked to start the preview.
    virtual void OnCameraStarting() {}
};
