#include "galleries/StripTitleColour.h"

#include <map>

namespace striptitle {

std::optional<te::Color4B> OwnColour(int titleTextId)
{
    // One strong, mid-dark colour a type, picked from its icon and readable on the white page.
    static const std::map<int, te::Color4B> kColours = {
        {501, {208, 2, 27, 255}},    {502, {194, 85, 0, 255}},   {503, {65, 117, 5, 255}},
        {504, {21, 90, 171, 255}},   {505, {88, 42, 6, 255}},    {506, {233, 145, 0, 255}},
        {507, {197, 57, 0, 255}},    {508, {200, 37, 88, 255}},  {509, {5, 5, 5, 255}},
        {510, {255, 139, 0, 255}},   {511, {0, 131, 160, 255}},  {512, {63, 52, 160, 255}},
        {513, {255, 105, 105, 255}}, {514, {123, 31, 162, 255}}, {515, {0, 121, 107, 255}},
    };
    auto it = kColours.find(titleTextId);
    if (it == kColours.end()) return std::nullopt;
    return it->second;
}

te::Color4B Colour(int titleTextId)
{
    return OwnColour(titleTextId).value_or(kFallback);
}

} // namespace striptitle
