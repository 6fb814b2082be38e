#include "EmojiPicture.h"

#include "GridScaler.h"
#include "PictureMaker.h"

namespace catbuild {

bool GlyphToPicture(const EmojiRenderer& renderer, const ManifestEntry& entry, picfile::PictureData& out,
                    std::string* why)
{
    RgbaImage glyph;
    if (!renderer.Render(entry.glyph, glyph, why)) return false;
    // A half picture gets an even width, so each half holds exactly half of
    // its cells and the player's share starts at 0 %.
    RgbaImage cells = ScaleToGrid(glyph, entry.grid, kMinGrid, entry.isHalf());
    PictureOptions options;
    options.maxColors = DefaultMaxColors(entry.grid);
    options.mirror = entry.isHalf();
    // Quick pictures keep even two-cell colours; on big grids a colour that
    // small is a speck.
    options.minCellsPerColor = entry.grid < 32 ? 2 : 3;
    // About 15 levels a channel: the wavy shading of a flag or a face folds
    // into a few colours while real details stay apart.
    options.mergeDistance = 2000;
    return MakePicture(cells, options, out, why);
}

} // namespace catbuild
