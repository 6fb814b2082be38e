// Inside the loader: the size check shared by the decoders, worded once.
#pragma once

#include "photo/core/PhotoLoader.h"

#include <string>

namespace photo::detail {

// Empty when a photo of the given file sides may be decoded to decodedWidth x
// decodedHeight pixels; otherwise the reason for refusing it.
std::string SizeRefusal(int64_t width, int64_t height, int64_t decodedWidth, int64_t decodedHeight);

} // namespace photo::detail
