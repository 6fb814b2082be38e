#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace te {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::GRAY(166, 166, 166);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::TRANSPARENT(0, 0, 0, 0);
const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);

static uint8_t toByte(float v)
{
    // NaN lands on 0 rather than on whatever the conversion makes of it.
    if (!(v > 0.f)) return 0;
    if (v >= 1.f) return 255;
    return uint8_t(std::lround(v * 255.f));
}

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

uint8_t greyOf(uint8_t r, uint8_t g, uint8_t b)
{
    float v = 0.299f * r + 0.587f * g + 0.114f * b;
    return uint8_t(std::min(255.f, v + 0.5f));
}

} // namespace te
