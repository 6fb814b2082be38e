#include "platform/CameraFrame.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t clampByte(double v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

std::vector<uint8_t> EncodeVirtualFrame(const uint8_t* rgba, int width, int height, int frameWidth,
                                        int frameHeight)
{
    std::vector<uint8_t> frame;
    if (!rgba || width <= 0 || height <= 0 || frameWidth <= 0 || frameHeight <= 0 || (frameWidth & 1) ||
        (frameHeight & 1))
        return frame;
    const size_t fw = size_t(frameWidth), fh = size_t(frameHeight);
    // The picture on black, rows from the top, as RGB.
    std::vector<uint8_t> rgb(fw * fh * 3, 0);
    const double scale = std::min(double(frameWidth) / width, double(frameHeight) / height);
    const int shownW = std::max(1, int(std::lround(width * scale)));
    const int shownH = std::max(1, int(std::lround(height * scale)));
    const int left = (frameWidth - shownW) / 2, top = (frameHeight - shownH) / 2;
    for (int y = 0; y < shownH; ++y) {
        const int sy = std::min(height - 1, int((y + 0.5) / scale));
        for (int x = 0; x < shownW; ++x) {
            const int sx = std::min(width - 1, int((x + 0.5) / scale));
            const uint8_t* p = rgba + (size_t(sy) * width + sx) * 4;
            uint8_t* q = &rgb[(size_t(top + y) * fw + size_t(left + x)) * 3];
            // Transparency is laid on white, as a photo viewer shows it.
            const int a = p[3];
            for (int c = 0; c < 3; ++c) q[c] = uint8_t((p[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    frame.assign(fw * fh * 3 / 2, 0);
    uint8_t* chroma = frame.data() + fw * fh;
    for (size_t y = 0; y < fh; ++y) {
        // Bottom row first: the game's conversion turns the rows back.
        const uint8_t* row = &rgb[(fh - 1 - y) * fw * 3];
        for (size_t x = 0; x < fw; ++x) {
            const uint8_t* p = row + x * 3;
            frame[y * fw + x] = clampByte(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        }
    }
    for (size_t by = 0; by < fh / 2; ++by)
        for (size_t bx = 0; bx < fw / 2; ++bx) {
            double r = 0, g = 0, b = 0;
            for (size_t dy = 0; dy < 2; ++dy)
                for (size_t dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = &rgb[((fh - 1 - (by * 2 + dy)) * fw + bx * 2 + dx) * 3];
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            r /= 4;
            g /= 4;
            b /= 4;
            uint8_t* pair = chroma + by * fw + bx * 2;
            pair[0] = clampByte(128 + 0.5 * r - 0.418688 * g - 0.081312 * b); // V
            pair[1] = clampByte(128 - 0.168736 * r - 0.331264 * g + 0.5 * b); // U
        }
    return frame;
}

void RepackI420AsNv21(const uint8_t* i420, int width, int height, uint8_t* nv21)
{
    const size_t w = size_t(width), h = size_t(height);
    const uint8_t* uPlane = i420 + w * h;
    const uint8_t* vPlane = uPlane + (w / 2) * (h / 2);
    for (size_t y = 0; y < h; ++y) std::copy_n(i420 + (h - 1 - y) * w, w, nv21 + y * w);
    uint8_t* chroma = nv21 + w * h;
    for (size_t by = 0; by < h / 2; ++by) {
        const size_t from = (h / 2 - 1 - by) * (w / 2);
        for (size_t bx = 0; bx < w / 2; ++bx) {
            chroma[by * w + bx * 2] = vPlane[from + bx];
            chroma[by * w + bx * 2 + 1] = uPlane[from + bx];
        }
    }
}
