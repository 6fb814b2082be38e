// The two products the game knows by the host's display name, and the notice
// lines the start screen shows for each.
#pragma once

#include <array>
#include <string>

struct ProductNotice
{
    const char* productName;
    std::array<const char*, 3> lines; // owner, publisher, registration
};

// Null when the name is neither product: the start screen then shows no notice lines.
const ProductNotice* FindProductNotice(const std::string& hostAppName);
