// The plain picture payload (the photo envelope): whatever is accepted must
// hold only valid colour numbers and survive a write and a second read.
#include "engine/platform/Log.h"
#include "picture/PictureFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    te::setLogSink([](const std::string&) {});
    picfile::PictureData pic;
    if (!picfile::ReadPicture(data, size, picfile::Envelope::Photo, pic)) return 0;
    if (pic.cells.size() != size_t(pic.width) * size_t(pic.height)) std::abort();
    for (uint8_t c : pic.cells)
        if (c > pic.colorCount()) std::abort();
    const auto again = picfile::EncodePayload(pic);
    picfile::PictureData back;
    if (!picfile::ReadPayload(again.data(), again.size(), back) || back.cells != pic.cells) std::abort();
    return 0;
}
