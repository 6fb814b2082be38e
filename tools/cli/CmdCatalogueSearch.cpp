// catalogue search: what the game's search finds for a query, best first,
// with each picture's name, in a language of the text table: for checking
// the name tables after a catalogue change.
#include "CliIO.h"
#include "Command.h"
#include "content/GameConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "pack/PackFiles.h"

#include <filesystem>

namespace {

int RunSearch(const cli::Invocation& in)
{
    std::error_code ec;
    const std::string resDir = std::filesystem::absolute(in.operands[0], ec).string();
    if (ec || !std::filesystem::is_directory(std::filesystem::path(resDir) / "res", ec))
        return cli::Fail(in.operands[0] + ": holds no res/ folder");
    if (in.hasOption("--lang")) te::setLanguageOverride(in.option("--lang"));
    te::FileUtils::instance().setSearchPaths({resDir});
    zbReadData();

    GameConfig config("", static_cast<int>(te::currentLanguage()));
    config.LoadImagesTypeCnf();
    config.LoadImagesCnf(false);
    const PictureSearch search = config.MakePictureSearch();
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartArray();
    for (int id : search.Find(in.operands[1])) {
        json.StartObject();
        json.Key("imageId");
        json.Int(id);
        json.Key("typeId");
        json.Int(config.GetImageType(id));
        json.Key("name");
        cli::WriteString(json, config.GetImageName(id));
        json.EndObject();
    }
    json.EndArray();
    return cli::PrintJson(buffer);
}

cli::Registrar search({.group = "catalogue",
                       .verb = "search",
                       .operands = "RES_DIR QUERY",
                       .summary = "the pictures the game's search finds for QUERY, best first, with their "
                                  "names (--lang: the language, as the game's --lang takes it)",
                       .minOperands = 2,
                       .maxOperands = 2,
                       .options = {"--lang"},
                       .run = RunSearch});

} // namespace
