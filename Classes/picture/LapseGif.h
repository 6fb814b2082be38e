// A work's time-lapse as an animated GIF (giflib): every frame is the works
// image of that moment, each cell an s × s block with s the largest whole
// factor that keeps both sides within maxSide (1 for a larger picture). At
// most maxFrames frames over at most `seconds`, then the finished picture is
// held; changes the works image does not show (a wrong fill looks unfilled)
// take no frame of their own. One global palette: the picture's colours, white,
// the greys of unfilled cells and one transparent index; each frame after the
// first holds only the tight box of the cells that changed since the one
// before, the unchanged ones in it transparent, and is left in place.
#pragma once

#include "picture/LapseReplay.h"
#include "picture/PictureData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace picfile {

struct LapseGifDef
{
    int maxSide = 600;
    double seconds = 6.0; // the longest the filling-in may take
    int maxFrames = 150;  // the finished frame included
    int holdCentis = 150; // the finished picture's time on screen
};

struct LapseGifInfo
{
    int frames = 0;
    int width = 0, height = 0, scale = 0;
    double seconds = 0; // the whole animation, hold included
    int recordedChanges = 0, unexplainedCells = 0;
};

// The scale factor for a picture of w × h cells.
int LapseScale(int width, int height, int maxSide);

bool EncodeLapseGif(const PictureData& picture, const LapsePlan& plan, const LapseGifDef& def,
                    std::vector<uint8_t>& gif, LapseGifInfo& info, std::string* error = nullptr);

// Plans, encodes and writes through a temporary file and a rename. Safe off
// the main thread: it touches nothing but its arguments and the file at path.
bool WriteLapseGif(const std::string& path, const PictureData& picture, const std::vector<uint8_t>& works,
                   const std::vector<LapseChange>& changes, const LapseGifDef& def, LapseGifInfo& info,
                   std::string* error = nullptr);

} // namespace picfile
