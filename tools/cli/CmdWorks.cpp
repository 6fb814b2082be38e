// works timelapse: a work's time-lapse as an animated GIF, by the same replay
// and encoder the share screen uses.
#include "CliIO.h"
#include "Command.h"
#include "picture/LapseFile.h"
#include "picture/LapseGif.h"
#include "picture/PictureFile.h"
#include "picture/WorksFile.h"

#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, double low, double high, double& value)
{
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !(v >= low && v <= high)) return false;
    value = v;
    return true;
}

int RunTimelapse(const cli::Invocation& in)
{
    picfile::LapseGifDef def;
    double number = 0;
    if (in.hasOption("--size")) {
        if (!ParseNumber(in.option("--size"), 1, 4096, number) || number != int(number))
            return cli::UsageError("--size takes a whole number of pixels from 1 to 4096");
        def.maxSide = int(number);
    }
    if (in.hasOption("--seconds")) {
        if (!ParseNumber(in.option("--seconds"), 0.1, 60, number))
            return cli::UsageError("--seconds takes a number from 0.1 to 60");
        def.seconds = number;
    }
    const std::string& picturePath = in.operands[0];
    const std::string& worksPath = in.operands[1];
    const std::string& lapsePath = in.operands[2];
    const std::string& outPath = in.operands[3];

    std::vector<uint8_t> bytes;
    std::string error;
    if (!cli::ReadFileBytes(picturePath, bytes, error)) return cli::Fail(error);
    picfile::PictureData picture;
    const auto envelope = in.hasFlag("--photo") ? picfile::Envelope::Photo : picfile::Envelope::Catalogue;
    if (!picfile::ReadPicture(bytes.data(), bytes.size(), envelope, picture, &error))
        return cli::Fail(picturePath + ": " + error);
    if (!cli::ReadFileBytes(worksPath, bytes, error)) return cli::Fail(error);
    if (bytes.size() != picture.cells.size())
        return cli::Fail(worksPath + ": " + std::to_string(bytes.size()) + " bytes, the picture has " +
                         std::to_string(picture.cells.size()) + " cells");
    const std::vector<uint8_t> works = picfile::ReadWorks(bytes.data(), bytes.size(), picture);
    if (!cli::ReadFileBytes(lapsePath, bytes, error)) return cli::Fail(error);
    std::vector<picfile::LapseChange> changes;
    if (!picfile::ReadLapse(bytes.data(), bytes.size(), picture, changes, &error))
        return cli::Fail(lapsePath + ": " + error);

    picfile::LapseGifInfo info;
    if (!picfile::WriteLapseGif(outPath, picture, works, changes, def, info, &error)) return cli::Fail(error);

    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("frames");
    json.Int(info.frames);
    json.Key("width");
    json.Int(info.width);
    json.Key("height");
    json.Int(info.height);
    json.Key("seconds");
    json.Double(info.seconds);
    json.Key("recordedChanges");
    json.Int(info.recordedChanges);
    json.Key("unexplainedCells");
    json.Int(info.unexplainedCells);
    json.EndObject();
    return cli::PrintJson(buffer);
}

cli::Registrar timelapse({.group = "works",
                          .verb = "timelapse",
                          .operands = "PICTURE WORKS LAPSE OUT.gif",
                          .summary = "renders a work's time-lapse as an animated GIF; --size PX (longest "
                                     "side, default 600), --seconds S (default 6), --photo for a photo "
                                     "picture's plain file",
                          .minOperands = 4,
                          .maxOperands = 4,
                          .flags = {"--photo"},
                          .options = {"--size", "--seconds"},
                          .run = RunTimelapse});

} // namespace
