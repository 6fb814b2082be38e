// picture info | works-image | pack | unpack: the picture data file, the works
// data file and the works image, read and written by the game's own code.
#include "CliIO.h"
#include "Command.h"
#include "picture/PictureFile.h"
#include "picture/WorksFile.h"
#include "picture/WorksImage.h"

#include <filesystem>

namespace {

picfile::Envelope EnvelopeOf(const cli::Invocation& in)
{
    return in.hasFlag("--photo") ? picfile::Envelope::Photo : picfile::Envelope::Catalogue;
}

bool LoadPicture(const std::string& path, picfile::Envelope envelope, picfile::PictureData& picture,
                 std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!cli::ReadFileBytes(path, bytes, error)) return false;
    std::string why;
    if (!picfile::ReadPicture(bytes.data(), bytes.size(), envelope, picture, &why)) {
        error = path + ": not a " + (envelope == picfile::Envelope::Photo ? "photo" : "catalogue") +
                " picture data file (" + why + ")";
        return false;
    }
    return true;
}

int RunInfo(const cli::Invocation& in)
{
    picfile::PictureData picture;
    std::string error;
    if (!LoadPicture(in.operands[0], EnvelopeOf(in), picture, error)) return cli::Fail(error);
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("rows");
    json.Int(picture.height);
    json.Key("cols");
    json.Int(picture.width);
    json.Key("colors");
    json.Int(picture.colorCount());
    json.Key("palette");
    json.StartArray();
    for (uint32_t word : picture.palette) cli::WriteString(json, cli::HexColour(word));
    json.EndArray();
    json.Key("cells");
    json.StartArray();
    for (uint8_t cell : picture.cells) json.Uint(cell);
    json.EndArray();
    json.EndObject();
    return cli::PrintJson(buffer);
}

int RunWorksImage(const cli::Invocation& in)
{
    picfile::PictureData picture;
    std::string error;
    if (!LoadPicture(in.operands[0], EnvelopeOf(in), picture, error)) return cli::Fail(error);
    // A missing works file is a picture nothing was painted on yet.
    std::vector<uint8_t> works;
    std::error_code ec;
    if (std::filesystem::exists(in.operands[1], ec) && !cli::ReadFileBytes(in.operands[1], works, error))
        return cli::Fail(error);
    const std::vector<uint8_t> fills = picfile::ReadWorks(works.data(), works.size(), picture);
    const std::string out = std::filesystem::absolute(in.operands[2], ec).string();
    if (ec || !picfile::SaveWorksImage(out, picture, fills))
        return cli::Fail(in.operands[2] + ": cannot be written");
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("path");
    cli::WriteString(json, in.operands[2]);
    json.Key("width");
    json.Int(picture.width);
    json.Key("height");
    json.Int(picture.height);
    json.EndObject();
    return cli::PrintJson(buffer);
}

int PrintWritten(const std::string& path, size_t inBytes, size_t outBytes)
{
    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("path");
    cli::WriteString(json, path);
    json.Key("inputBytes");
    json.Uint64(inBytes);
    json.Key("outputBytes");
    json.Uint64(outBytes);
    json.EndObject();
    return cli::PrintJson(buffer);
}

int RunPack(const cli::Invocation& in)
{
    std::vector<uint8_t> payload;
    std::string error;
    if (!cli::ReadFileBytes(in.operands[0], payload, error)) return cli::Fail(error);
    // The game would refuse a bad payload; refusing it here keeps it out of the catalogue.
    picfile::PictureData picture;
    std::string why;
    if (!picfile::ReadPayload(payload.data(), payload.size(), picture, &why))
        return cli::Fail(in.operands[0] + ": not a picture payload (" + why + ")");
    const std::vector<uint8_t> file = picfile::WrapCatalogue(payload.data(), payload.size());
    if (!cli::WriteFileBytes(in.operands[1], file, error)) return cli::Fail(error);
    return PrintWritten(in.operands[1], payload.size(), file.size());
}

int RunUnpack(const cli::Invocation& in)
{
    std::vector<uint8_t> file;
    std::string error;
    if (!cli::ReadFileBytes(in.operands[0], file, error)) return cli::Fail(error);
    std::vector<uint8_t> payload;
    std::string why;
    if (!picfile::UnwrapCatalogue(file.data(), file.size(), payload, &why))
        return cli::Fail(in.operands[0] + ": not a catalogue picture data file (" + why + ")");
    if (!cli::WriteFileBytes(in.operands[1], payload, error)) return cli::Fail(error);
    return PrintWritten(in.operands[1], file.size(), payload.size());
}

cli::Registrar
    info({.group = "picture",
          .verb = "info",
          .operands = "FILE",
          .summary = "grid and palette of a picture data file as JSON (--photo: the plain envelope)",
          .minOperands = 1,
          .maxOperands = 1,
          .flags = {"--photo"},
          .run = RunInfo});
cli::Registrar
    worksImage({.group = "picture",
                .verb = "works-image",
                .operands = "PICTURE WORKS OUT.png",
                .summary = "writes the works image of a picture and its works file (WORKS may be missing)",
                .minOperands = 3,
                .maxOperands = 3,
                .flags = {"--photo"},
                .run = RunWorksImage});
cli::Registrar pack({.group = "picture",
                     .verb = "pack",
                     .operands = "PAYLOAD OUT",
                     .summary = "wraps a plain picture payload in the catalogue envelope",
                     .minOperands = 2,
                     .maxOperands = 2,
                     .run = RunPack});
cli::Registrar unpack({.group = "picture",
                       .verb = "unpack",
                       .operands = "FILE OUT",
                       .summary = "takes the plain payload out of a catalogue picture data file",
                       .minOperands = 2,
                       .maxOperands = 2,
                       .run = RunUnpack});

} // namespace
