#include "ShortPlace.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

std::string ShortPlace(const std::string& folder, const std::string& home)
{
    const fs::path path = fs::path(folder).lexically_normal();
    fs::path from = path;
    if (!home.empty()) {
        const fs::path below = path.lexically_relative(fs::path(home).lexically_normal());
        if (!below.empty() && *below.begin() != ".." && below != ".") from = below;
    }
    std::vector<std::string> parts;
    for (const fs::path& part : from)
        if (!part.empty() && part != "/" && part != ".") parts.push_back(part.string());
    if (parts.empty()) return path.string();
    const size_t first = parts.size() > 2 ? parts.size() - 2 : 0;
    std::string place = parts[first];
    for (size_t i = first + 1; i < parts.size(); ++i) place += " \u203a " + parts[i];
    return place;
}
