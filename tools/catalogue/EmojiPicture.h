// The whole conversion of one manifest entry: glyph, grid, palette, numbers.
#pragma once

#include "CatalogueManifest.h"
#include "EmojiRenderer.h"
#include "picture/PictureData.h"

#include <string>

namespace catbuild {

// Renders the entry's glyph, scales it to its grid (no side under kMinGrid),
// and numbers it; half pictures come out mirror-symmetric. False with the
// reason in *why when the glyph is missing or nothing of it can be coloured.
bool GlyphToPicture(const EmojiRenderer& renderer, const ManifestEntry& entry, picfile::PictureData& out,
                    std::string* why);

} // namespace catbuild
