#include "photo/core/LinearLight.h"

#include <cmath>

namespace photo {

const std::array<float, 256> detail::kLinearOfByte = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        t[size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
}();

uint8_t LinearToSrgb(float linear)
{
    const double l = linear <= 0.0f ? 0.0 : (linear >= 1.0f ? 1.0 : double(linear));
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return uint8_t(std::lround(c * 255.0));
}

} // namespace photo
