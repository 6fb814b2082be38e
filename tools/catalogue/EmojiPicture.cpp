#include "EmojiPicture.h"

#include "GridScaler.h"
#include "PictureMaker.h"

namespace catbuild {

bool GlyphToPicture(const EmojiRenderer& renderer, const ManifestEntry& entry, picfile::PictureData& out,
                    std::string* why)
{
    RgbaImage glyph;
    if (!renderer.Render(entry.glyph, glyph, why)) return false;
    RgbaImage cells = ScaleToGrid(glyph, entry.grid, kMinGrid);
    PictureOptions options;
    options.maxColors = DefaultMaxColors(entry.grid);
    options.mirror = entry.isHalf();
    // Quick pictures keep even two-cell colours; on big grids a colour that
    // small is a speck.
    options.minCellsPerColor = entry.grid < 32 ? 2 : 3;
    return MakePicture(cells, options, out, why);
}

} // namespace catbuild
