// Writes the bytes of a resource pack "res/game.data" from named files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackFile
{
    std::string name; // the exact name the game asks for, e.g. "res/tile.png"
    std::vector<uint8_t> bytes;
};

// Lays the files out in the given order (directory and data alike), with
// L = 12 × (entries − 1) so the reader takes exactly these entries, and the PNG
// signature stripped from names ending in ".png". False with a one-line reason
// in error when the pack cannot be built: no files, two names with one CRC-32
// (the reader could serve only one of them), a ".png" name whose bytes do not
// start with the PNG signature (it could not be served back unchanged), or a
// pack too large for its 32-bit offsets.
bool BuildPack(const std::vector<PackFile>& files, std::vector<uint8_t>& out, std::string& error);
