// The picture most file tests use: 3 × 2 cells, a background cell and three colours.
#pragma once

#include "picture/PictureData.h"

inline picfile::PictureData SmallPicture()
{
    picfile::PictureData p;
    p.width = 3;
    p.height = 2;
    p.palette = {0xFF0000, 0x00FF00, 0x102030};
    p.cells = {1, 2, 0, 3, 3, 1};
    return p;
}
