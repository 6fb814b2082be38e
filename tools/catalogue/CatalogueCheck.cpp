#include "CatalogueCheck.h"

#include <map>

namespace catbuild {

std::vector<std::string> CheckCatalogue(const std::vector<ManifestEntry>& entries,
                                        const std::vector<TypeRow>& types)
{
    std::vector<std::string> problems;
    std::map<int, int> total, packed;
    for (const TypeRow& t : types) total[t.typeId] = packed[t.typeId] = 0;
    for (const ManifestEntry& e : entries) {
        if (!total.count(e.type)) {
            problems.push_back("line " + std::to_string(e.line) + ": picture " + std::to_string(e.id) +
                               " has type " + std::to_string(e.type) +
                               ", which the type table does not list");
            continue;
        }
        ++total[e.type];
        if (e.placement == Placement::Pack) ++packed[e.type];
        // The banner shows a picture's preview at once, before any download.
        else if (e.subType == kBannerSubType)
            problems.push_back("line " + std::to_string(e.line) + ": banner picture " + std::to_string(e.id) +
                               " must be packed");
    }
    for (const TypeRow& t : types) {
        if (t.typeId == kNewPlayerType) continue; // filled from the showcase at run time
        if (total[t.typeId] == 0)
            problems.push_back("type " + std::to_string(t.typeId) + " (" + t.name + ") has no pictures");
        else if (packed[t.typeId] < kMinPackedPerType)
            problems.push_back("type " + std::to_string(t.typeId) + " (" + t.name + ") has " +
                               std::to_string(packed[t.typeId]) + " packed pictures, needs at least " +
                               std::to_string(kMinPackedPerType));
    }
    for (int id : kShowcaseIds) {
        const ManifestEntry* found = nullptr;
        for (const ManifestEntry& e : entries)
            if (e.id == id) found = &e;
        if (!found)
            problems.push_back("showcase picture " + std::to_string(id) + " is missing");
        else if (found->isHalf())
            problems.push_back("showcase picture " + std::to_string(id) + " is a half picture");
        else if (found->placement != Placement::Pack)
            problems.push_back("showcase picture " + std::to_string(id) + " must be packed");
    }
    return problems;
}

} // namespace catbuild
