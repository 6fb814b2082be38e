// catalogue dump: the catalogue exactly as the game loads it from a resource
// folder (loose files or its "res/game.data").
#include "CliIO.h"
#include "Command.h"
#include "content/GameConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "pack/PackFiles.h"

#include <algorithm>
#include <filesystem>

namespace {

int RunDump(const cli::Invocation& in)
{
    std::error_code ec;
    const std::string resDir = std::filesystem::absolute(in.operands[0], ec).string();
    if (ec || !std::filesystem::is_directory(resDir, ec))
        return cli::Fail(in.operands[0] + ": no such directory");
    // An empty catalogue is what the game makes of a wrong folder; the tool says so instead.
    if (!std::filesystem::is_directory(std::filesystem::path(resDir) / "res", ec))
        return cli::Fail(in.operands[0] + ": holds no res/ folder");
    std::string writable;
    if (in.hasOption("--writable")) {
        writable = std::filesystem::absolute(in.option("--writable"), ec).string();
        if (ec || !std::filesystem::is_directory(writable, ec))
            return cli::Fail(in.option("--writable") + ": no such directory");
    }

    te::FileUtils& files = te::FileUtils::instance();
    files.setSearchPaths({resDir});
    if (!writable.empty()) files.setWritablePath(writable);
    zbReadData();

    GameConfig config(writable, static_cast<int>(te::currentLanguage()));
    const std::vector<ImagesType_s>& types = config.LoadImagesTypeCnf();
    const catalogue::PicturesByType& pictures = config.LoadImagesCnf(in.hasFlag("--new-player"));

    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("types");
    json.StartArray();
    for (const ImagesType_s& t : types) {
        json.StartObject();
        json.Key("typeId");
        json.Int(t.typeId);
        json.Key("titleTextId");
        json.Int(t.titleTextId);
        json.Key("name");
        cli::WriteString(json, t.name);
        json.Key("homeRows");
        json.Int(t.homeRows);
        json.EndObject();
    }
    json.EndArray();

    json.Key("pictures");
    json.StartObject();
    std::vector<int> typeIds;
    for (const auto& [typeId, list] : pictures) typeIds.push_back(typeId);
    std::sort(typeIds.begin(), typeIds.end());
    for (int typeId : typeIds) {
        json.Key(std::to_string(typeId).c_str());
        json.StartArray();
        for (const Image_s& image : pictures.at(typeId)) {
            json.StartObject();
            json.Key("imageId");
            json.Int(image.imageId);
            json.Key("subType");
            json.Int(image.subType);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();

    json.Key("versions");
    json.StartObject();
    const std::pair<const char*, int> versions[] = {{"imagesVer", config.imagesVer},
                                                    {"images1Ver", config.images1Ver},
                                                    {"typeVer", config.typeVer},
                                                    {"netImagesVer", config.netImagesVer},
                                                    {"netImages1Ver", config.netImages1Ver},
                                                    {"netTypeVer", config.netTypeVer}};
    for (const auto& [key, value] : versions) {
        json.Key(key);
        json.Int(value);
    }
    json.EndObject();
    json.Key("texts");
    json.Uint64(config.TextCount());
    json.EndObject();
    return cli::PrintJson(buffer);
}

cli::Registrar
    dump({.group = "catalogue",
          .verb = "dump",
          .operands = "RES_DIR",
          .summary = "types, pictures by type, table versions and the number of texts of the folder "
                     "holding res/ (--writable: the downloaded tables; --new-player: the first day)",
          .minOperands = 1,
          .maxOperands = 1,
          .flags = {"--new-player"},
          .options = {"--writable"},
          .run = RunDump});

} // namespace
