// The photo loader on any bytes: an accepted image must be upright-sized
// within the limits with its pixels all there, and cropping it must stay
// inside it.
#include "photo/core/PhotoLoader.h"
#include "photo/core/SquareCrop.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    photo::PhotoImage image;
    std::string why;
    if (!photo::DecodePhoto(data, size, image, &why)) {
        if (why.empty() || image.width != 0 || !image.rgba.empty()) std::abort();
        return 0;
    }
    if (!photo::PhotoSizeAllowed(image.width, image.height)) std::abort();
    if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) std::abort();
    std::vector<uint8_t> square(20 * 20 * 4);
    get_image_square_data(image.rgba.data(), image.width, image.height, square.data(), 20);
    return 0;
}
