// The picture manifest: which emoji glyph becomes which catalogue picture.
//
// One picture a line, seven comma-separated fields:
//
//   id,glyph,type,subtype,grid,where,name
//   10001,1F431,1,1,32,pack,cat face
//
// glyph is the code point sequence in hex, joined by '-' ("1F1EB-1F1F7" for
// a flag, "1F3F3-FE0F-200D-1F308" for a ZWJ sequence); where is "pack" (the
// picture ships inside the resource pack) or "server" (only on the content
// server). Blank lines and lines starting with '#' are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace catbuild {

// Type of the half pictures: the board fills their left half and the player
// mirrors it on the right.
constexpr int kHalfType = 98;
// NEW_PLAYER_TYPE (99), which the loader fills with the showcase during a
// new player's first day; no manifest line may claim it.
constexpr int kNewPlayerType = 99;
constexpr int kMinGrid = 12;
constexpr int kMaxGrid = 100;
constexpr int kMaxGlyphCodePoints = 10;

enum class Placement { Pack, Server };

struct ManifestEntry
{
    int line = 0; // 1-based line of the manifest, for messages
    int id = 0;
    std::vector<uint32_t> glyph;
    int type = 0;
    int subType = 0;
    int grid = 0; // cells along the longer side of the picture
    Placement placement = Placement::Server;
    std::string name;

    bool isHalf() const { return type == kHalfType; }
};

struct Manifest
{
    std::vector<ManifestEntry> entries; // in file order
    std::vector<std::string> errors;    // "line N: what is wrong", in file order
    bool ok() const { return errors.empty(); }
};

// Parses the whole manifest text. Every bad line is reported and left out;
// a duplicate id is reported on its second line.
Manifest ParseManifest(const std::string& text);

// "1F431" for {0x1F431}, "1F1EB-1F1F7" for a pair.
std::string GlyphToString(const std::vector<uint32_t>& glyph);

} // namespace catbuild
