#include "photo/core/PhotoSize.h"

namespace photo::detail {

std::string SizeRefusal(int64_t width, int64_t height, int64_t decodedWidth, int64_t decodedHeight)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 1 || height < 1) return "image of " + size + " has a side of 0";
    if (width > kMaxPhotoSide || height > kMaxPhotoSide)
        return "image of " + size + " has a side above " + std::to_string(kMaxPhotoSide);
    if (decodedWidth * decodedHeight > kMaxPhotoPixels)
        return "image of " + size + " would decode to more than 4096 x 4096 pixels";
    return {};
}

} // namespace photo::detail
