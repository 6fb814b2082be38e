// The records of the catalogue: texts, picture types and catalogue pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One text in the ten language columns of the text table, column 1 first:
// simplified Chinese, traditional Chinese, English, French, German, Spanish,
// Portuguese, Russian, Japanese, Korean.
struct Text_s
{
    std::array<std::string, 10> columns;
};

struct ImagesType_s
{
    int32_t typeId = 0;
    int32_t titleTextId = 0;
    std::string name; // title when the text table has no text for titleTextId
    int32_t homeRows = 1;
};

// A catalogue picture exactly as the picture table stores it: 6 bytes, packed,
// the id little-endian at offset 1.
struct __attribute__((packed)) Image_s
{
    uint8_t typeId = 0;
    int32_t imageId = 0;
    uint8_t subType = 0;
};
static_assert(sizeof(Image_s) == 6, "Image_s is the 6-byte record of the picture table");

// The type that gathers the showcase pictures during a new player's first day.
constexpr int NEW_PLAYER_TYPE = 99;
// The showcase pictures, in the order they are set before the type's own pictures
// (each is put at the front, so type 99 lists them last to first).
constexpr std::array<int, 4> kShowcaseIds = {60001, 10021, 60004, 20001};
