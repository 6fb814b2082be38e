// photo convert: a photo file to a photo picture and its preview, by the same
// loader, crop and generation the game uses, and nothing else.
// photo score: how faithful any n x n image (another tool's, say) is to a
// photo, measured the way convert measures its own pictures.
#include "CliIO.h"
#include "Command.h"
#include "photo/core/Fidelity.h"
#include "photo/core/PhotoFiles.h"
#include "photo/core/PhotoGenerator.h"
#include "photo/core/PhotoLoader.h"
#include "photo/core/SquareCrop.h"

#include <filesystem>

namespace {

constexpr int kMinSize = 20, kMaxSize = 80, kDefaultSize = 50;

// A whole decimal number in [low, high], or false.
bool ParseInt(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 4) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    value = v;
    return true;
}

int RunConvert(const cli::Invocation& in)
{
    int size = kDefaultSize;
    if (in.hasOption("--size") && !ParseInt(in.option("--size"), kMinSize, kMaxSize, size))
        return cli::UsageError("--size takes a whole number from 20 to 80");
    const int n = photo::EvenGridSide(size);
    int colors = n / 2;
    if (in.hasOption("--colors") &&
        !ParseInt(in.option("--colors"), photo::kMinColorLimit, photo::kMaxColorLimit, colors))
        return cli::UsageError("--colors takes a whole number from 2 to 255");
    const std::string picturePath = in.operands[1];
    const std::string previewPath = std::filesystem::path(picturePath).replace_extension(".png").string();
    if (previewPath == picturePath)
        return cli::Fail(picturePath + ": the preview beside it would take its name");

    photo::PhotoImage image;
    std::string error;
    if (!photo::LoadPhotoFile(in.operands[0], image, &error)) return cli::Fail(error);
    std::vector<uint8_t> square(size_t(n) * size_t(n) * 4);
    get_image_square_data(image.rgba.data(), image.width, image.height, square.data(), n);
    photo::GeneratedPicture made;
    if (!photo::GeneratePicture(square.data(), n, colors, made, &error))
        return cli::Fail(in.operands[0] + ": " + error);
    if (!photo::WritePhotoPictureFiles(picturePath, previewPath, made.picture, &error))
        return cli::Fail(error);

    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("source");
    json.StartObject();
    json.Key("width");
    json.Int(image.width);
    json.Key("height");
    json.Int(image.height);
    json.EndObject();
    json.Key("rows");
    json.Int(made.picture.height);
    json.Key("cols");
    json.Int(made.picture.width);
    json.Key("maxColors");
    json.Int(colors);
    json.Key("colors");
    json.Int(made.picture.colorCount());
    json.Key("totalGrids");
    json.Int(made.totalGrids);
    json.Key("meanDeltaE");
    json.Double(made.fidelity.meanDeltaE);
    json.Key("alikePairs");
    json.Int(made.fidelity.alikePairs);
    json.Key("mergedColors");
    json.Int(made.mergedColours);
    json.Key("palette");
    json.StartArray();
    for (uint32_t word : made.picture.palette) cli::WriteString(json, cli::HexColour(word));
    json.EndArray();
    json.Key("picture");
    cli::WriteString(json, picturePath);
    json.Key("preview");
    cli::WriteString(json, previewPath);
    json.EndObject();
    return cli::PrintJson(buffer);
}

int RunScore(const cli::Invocation& in)
{
    photo::PhotoImage photoImage, candidate;
    std::string error;
    if (!photo::LoadPhotoFile(in.operands[0], photoImage, &error)) return cli::Fail(error);
    if (!photo::LoadPhotoFile(in.operands[1], candidate, &error)) return cli::Fail(error);
    const int n = candidate.width;
    if (candidate.height != n || n < 1 || n > 256)
        return cli::Fail(in.operands[1] + ": not a square of 1 to 256 pixels a side");
    std::vector<uint8_t> square(size_t(n) * size_t(n) * 4);
    get_image_square_data(photoImage.rgba.data(), photoImage.width, photoImage.height, square.data(), n);
    const photo::Fidelity f = photo::MeasureFidelity(square.data(), candidate.rgba.data(), n);

    rapidjson::StringBuffer buffer;
    cli::JsonWriter json(buffer);
    json.StartObject();
    json.Key("cells");
    json.Int(n);
    json.Key("meanDeltaE");
    json.Double(f.meanDeltaE);
    json.Key("colors");
    json.Int(f.colours);
    json.Key("alikePairs");
    json.Int(f.alikePairs);
    json.EndObject();
    return cli::PrintJson(buffer);
}

cli::Registrar
    score({.group = "photo",
           .verb = "score",
           .operands = "PHOTO IMAGE",
           .summary = "how faithful a square IMAGE (PNG or JPEG, n x n) is to PHOTO's centred square "
                      "averaged to n x n: mean CIEDE2000, colours, pairs of colours closer than 3",
           .minOperands = 2,
           .maxOperands = 2,
           .options = {},
           .run = RunScore});

cli::Registrar convert({.group = "photo",
                        .verb = "convert",
                        .operands = "IN_IMAGE OUT_PICTURE",
                        .summary = "turns a PNG or JPEG into a photo picture and its preview (OUT_PICTURE "
                                   "with .png); --size 20..80 (default 50, odd rounds up), --colors 2..255 "
                                   "(default half the side)",
                        .minOperands = 2,
                        .maxOperands = 2,
                        .options = {"--size", "--colors"},
                        .run = RunConvert});

} // namespace
