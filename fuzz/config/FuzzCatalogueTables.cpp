// The catalogue table readers on hostile bytes; FUZZ_TABLE picks the reader:
// 1 text table, 2 type table, 3 picture table, 4 version JSON and the
// downloaded-versions record, 5 a picture name table.
#include "content/CatalogueTables.h"
#include "content/PictureNames.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (te::setLogSink([](const std::string&) {}), true);
    (void)quiet;
#if FUZZ_TABLE == 1
    catalogue::TextTable texts;
    catalogue::ReadTextTable(data, size, texts);
#elif FUZZ_TABLE == 2
    const auto types = catalogue::ReadTypeTable(data, size);
    for (const ImagesType_s& t : types)
        if (t.homeRows < 1) __builtin_trap();
#elif FUZZ_TABLE == 3
    for (bool newPlayer : {false, true}) {
        catalogue::PicturesByType byType;
        catalogue::PicturesById byId;
        if (!catalogue::ReadPictureTable(data, size, newPlayer, byType, byId)) continue;
        // Every indexed picture is one of the listed ones.
        for (const auto& [id, image] : byId)
            if (byType.count(image.typeId) == 0) __builtin_trap();
    }
#elif FUZZ_TABLE == 4
    catalogue::TableVersions versions;
    catalogue::ReadVersionJson(std::string(reinterpret_cast<const char*>(data), size), versions);
    catalogue::ReadNetVersions(data, size, versions);
#elif FUZZ_TABLE == 5
    catalogue::PictureNames names;
    catalogue::ReadNameTable(data, size, names);
    // Whatever it takes in is what the writer could have written.
    for (const auto& [id, name] : names)
        if (id <= 0 || name.empty() || name.size() > catalogue::kMaxNameBytes ||
            !catalogue::IsValidUtf8(name))
            __builtin_trap();
#else
#error "FUZZ_TABLE selects the reader"
#endif
    return 0;
}
