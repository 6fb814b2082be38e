// Rules the catalogue as a whole must keep before anything is written.
#pragma once

#include "CatalogueManifest.h"
#include "TableWriters.h"
#include "content/CatalogueRecords.h"

#include <string>
#include <vector>

namespace catbuild {

// Every type ships this many pictures inside the pack, so no home section
// starts empty before the first download.
constexpr int kMinPackedPerType = 2;
// Sub-type of the pictures the home gallery's banner picks from.
constexpr int kBannerSubType = 2;

// Every problem found, one line each: a picture of an unknown type, a type
// without pictures, a type with too few packed pictures, a showcase picture
// that is missing, a half picture or not packed, a banner picture that is not
// packed. Empty when all is well.
std::vector<std::string> CheckCatalogue(const std::vector<ManifestEntry>& entries,
                                        const std::vector<TypeRow>& types);

} // namespace catbuild
