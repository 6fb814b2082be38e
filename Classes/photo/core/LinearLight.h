// sRGB bytes to linear light and back, for averaging colours as light adds up.
#pragma once

#include <array>
#include <cstdint>

namespace photo {

namespace detail {
extern const std::array<float, 256> kLinearOfByte;
}

// The linear value of an sRGB byte, 0..1: a table, so the sampler's inner loop
// does no powers.
inline float SrgbToLinear(uint8_t value)
{
    return detail::kLinearOfByte[value];
}
// The nearest sRGB byte of a linear value; values outside 0..1 are clamped.
// SrgbToLinear then LinearToSrgb gives back every byte exactly.
uint8_t LinearToSrgb(float linear);

} // namespace photo
