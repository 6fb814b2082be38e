// The game's entry points for the host application. Callable from any host
// thread: the setters are plain atomic stores, and the frame and photo entries
// do only the capture work there; everything else reaches the main thread
// through the engine's queue.
#pragma once

#include <cstddef>
#include <cstdint>

namespace HostEntry {
// `size` is the byte count of the host's array.
void OnCameraPreviewFrame(const uint8_t* bytes, size_t size, int width, int height);
void OnPickPhoto(const uint8_t* bytes, size_t size, int width, int height);
void SetCameraOrientation(int degrees);
// Only 1 means mirrored.
void SetCameraFlipX(int value);
void SetSDKInt(int level);
} // namespace HostEntry
