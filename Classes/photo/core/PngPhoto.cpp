// PNG through the engine's one PNG reader; its refusals are worded here the
// way the other photo decoders word theirs.
#include "engine/platform/PngReader.h"
#include "photo/core/PhotoDecoders.h"
#include "photo/core/PhotoSize.h"

namespace photo::detail {

// The reader's limits are the photo limits, so its size refusals are ours.
static_assert(kMaxPhotoSide == te::kMaxImageSide && kMaxPhotoPixels == te::kMaxImagePixels);

namespace {

std::string Refusal(const te::PngRefusal& why)
{
    switch (why.fault) {
    case te::PngFault::Size:
        return SizeRefusal(why.width, why.height, why.width, why.height);
    case te::PngFault::Layout:
        return "PNG pixel layout not supported";
    case te::PngFault::ReaderFailed:
        return "PNG reader could not start";
    case te::PngFault::NotPng:
        return "not a PNG or JPEG image";
    case te::PngFault::Damaged:
    case te::PngFault::None:
        break;
    }
    return "damaged PNG: " + why.detail;
}

// The orientation of an eXIf chunk, which holds the EXIF block without its
// "Exif\0\0" lead.
int OrientationOf(const std::vector<uint8_t>& exif)
{
    if (exif.empty()) return 1;
    std::string block("Exif\0\0", 6);
    block.append(reinterpret_cast<const char*>(exif.data()), exif.size());
    return ExifOrientation(reinterpret_cast<const uint8_t*>(block.data()), block.size());
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, PhotoImage& out, int* orientation, std::string& error)
{
    out = PhotoImage{};
    *orientation = 1;
    te::PngRefusal why;
    std::vector<uint8_t> exif;
    if (!te::decodePngPixels(data, size, out.width, out.height, out.rgba, &why, &exif)) {
        error = Refusal(why);
        return false;
    }
    *orientation = OrientationOf(exif);
    return true;
}

} // namespace photo::detail
