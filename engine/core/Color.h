// Colours: 8-bit RGB, 8-bit RGBA and float RGBA (0..1).
#pragma once

#include <cstdint>

namespace te {

struct Color3B
{
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, GRAY;
};

struct Color4F;

struct Color4B
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B WHITE, BLACK, TRANSPARENT;
};

struct Color4F
{
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr explicit Color4F(Color3B c, float a_ = 1)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_)
    {
    }
    constexpr bool operator==(const Color4F&) const = default;

    static const Color4F WHITE, BLACK;
};

// The luminance weights of the grey effect: g = 0.299 r + 0.587 g + 0.114 b.
uint8_t greyOf(uint8_t r, uint8_t g, uint8_t b);

} // namespace te
