// Packs named pictures into one texture and writes the property-list atlas that
// describes their frames (the texture packers' XML "format 2").
#pragma once

#include "RgbaImage.h"

#include <string>
#include <vector>

namespace tintabel::content {

struct AtlasFrame
{
    std::string name; // the frame name the game asks for, e.g. "num_7.png"
    int x = 0, y = 0, width = 0, height = 0;
};

struct Atlas
{
    RgbaImage texture;
    std::vector<AtlasFrame> frames;
};

// Shelf packing, in the given order, into a texture textureWidth wide whose height
// is the next power of two that holds every picture; padding pixels stay clear
// around each picture so linear filtering never bleeds a neighbour in.
// False when a picture is wider than the texture.
bool PackAtlas(const std::vector<std::pair<std::string, RgbaImage>>& pictures, int textureWidth, int padding,
               Atlas& atlas);

// The XML property list of the atlas; textureFileName is the texture's file name
// as stored beside the list.
std::string AtlasPlist(const Atlas& atlas, const std::string& textureFileName);

} // namespace tintabel::content
