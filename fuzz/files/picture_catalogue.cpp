// The catalogue envelope: length word and zlib stream around a payload.
#include "engine/platform/Log.h"
#include "picture/PictureFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::setLogSink([](const std::string&) {});
    std::vector<uint8_t> payload;
    const bool unwrapped = picfile::UnwrapCatalogue(data, size, payload);
    if (unwrapped && payload.size() > picfile::kMaxPayloadBytes) std::abort();
    picfile::PictureData pic;
    const bool read = picfile::ReadPicture(data, size, picfile::Envelope::Catalogue, pic);
    if (read && !unwrapped) std::abort();
    if (read) {
        const auto file = picfile::EncodePicture(pic, picfile::Envelope::Catalogue);
        picfile::PictureData back;
        if (!picfile::ReadCatalogue(file.data(), file.size(), back) ||
            back.palette.size() != pic.palette.size())
            std::abort();
    }
    return 0;
}
