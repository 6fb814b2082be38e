// Turns a grid of averaged cells into a numbered picture: background where the
// glyph is mostly transparent, a small palette, colour numbers 1..N.
#pragma once

#include "RgbaImage.h"
#include "picture/PictureData.h"

#include <string>
#include <vector>

namespace catbuild {

struct PictureOptions
{
    int maxColors = 40;        // palette size limit, 2..255
    int backgroundAlpha = 128; // a cell with less alpha is background
    // A colour on fewer cells is folded into its nearest neighbour: a number
    // the player hunts for on one stray cell is no fun.
    int minCellsPerColor = 3;
    // Two colours closer than this (weighted squared RGB distance, 3:4:2)
    // become one: shades a player cannot tell apart are not two numbers.
    int mergeDistance = 0;
    // The right half is made the mirror of the left (half pictures).
    bool mirror = false;
};

// The picture of the cells. Colour numbers follow the first appearance of
// each colour in cell order, every number 1..N is used, and background cells
// are 0. False, with the reason in *why, when no cell is opaque enough or the
// quantiser fails.
bool MakePicture(const RgbaImage& cells, const PictureOptions& options, picfile::PictureData& out,
                 std::string* why);

// The picture preview image: one RGB pixel a cell, each numbered cell in the
// grey of its colour, background white.
std::vector<uint8_t> PreviewPixels(const picfile::PictureData& picture);

// Default palette limit for a grid: small pictures stay quick to colour,
// large ones may carry the full 40.
int DefaultMaxColors(int grid);

} // namespace catbuild
