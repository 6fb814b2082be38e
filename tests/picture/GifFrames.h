// Decodes an animated GIF with giflib into whole RGB frames, each the
// canvas after its image was drawn over it, transparent pixels leaving what
// was there (the "leave in place" disposal the time-lapse writes), with its
// delay.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

struct GifFrame
{
    std::vector<uint8_t> rgb; // canvas width × height × 3
    int delayCentis = 0;
    int left = 0, top = 0, width = 0, height = 0; // the rectangle this frame wrote
};

struct DecodedGif
{
    bool ok = false;
    int width = 0, height = 0, paletteSize = 0;
    std::vector<GifFrame> frames;
};

inline DecodedGif DecodeGifFile(const std::string& path)
{
    DecodedGif out;
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif) return out;
    if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
        DGifCloseFile(gif, &err);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.paletteSize = gif->SColorMap->ColorCount;
    std::vector<uint8_t> canvas(size_t(out.width) * out.height * 3, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int cx = d.Left + x, cy = d.Top + y;
                if (cx >= out.width || cy >= out.height) continue;
                const int index = image.RasterBits[size_t(y) * d.Width + x];
                if (index == gcb.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                uint8_t* p = &canvas[(size_t(cy) * out.width + cx) * 3];
                p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue;
            }
        out.frames.push_back({canvas, gcb.DelayTime, d.Left, d.Top, d.Width, d.Height});
    }
    DGifCloseFile(gif, &err);
    out.ok = true;
    return out;
}

// The packed RGB image of w × h pixels scaled by s, nearest.
inline std::vector<uint8_t> ScaleRgb(const std::vector<uint8_t>& rgb, int w, int h, int s)
{
    std::vector<uint8_t> out(size_t(w) * s * h * s * 3);
    for (int y = 0; y < h * s; ++y)
        for (int x = 0; x < w * s; ++x)
            for (int c = 0; c < 3; ++c)
                out[(size_t(y) * w * s + x) * 3 + c] = rgb[(size_t(y / s) * w + x / s) * 3 + c];
    return out;
}
