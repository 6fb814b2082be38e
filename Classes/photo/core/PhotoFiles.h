// The two files of a photo picture: the picture data file in the photo
// envelope and its grey preview image.
#pragma once

#include "picture/PictureData.h"

#include <cstdint>
#include <string>

namespace photo {

// Writes both files, each through a temporary file and a rename. On any
// failure neither path is left behind (an older file there is removed too, as
// it would no longer match its partner) and *error says why.
bool WritePhotoPictureFiles(const std::string& picturePath, const std::string& previewPath,
                            const picfile::PictureData& picture, std::string* error = nullptr);

struct MadePhotoPicture
{
    int colors = 0;     // k
    int totalGrids = 0; // numbered cells, the record's total
};

// Makes photo picture `id` from an n x n RGBA square (rows from the top,
// already mirrored and rotated): generates it with maxColors (n / 2 in the
// game), removes any works files left under the id so it opens unfilled,
// creates the photo images directory and writes both files. writable ends in a
// separator. On failure neither file of the id is left written, and one log
// line names the id and the reason; the caller then registers nothing.
bool MakePhotoPictureFiles(const std::string& writable, int id, const uint8_t* square, int n, int maxColors,
                           MadePhotoPicture* made = nullptr);

} // namespace photo
