#include "FileDrop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

DropKind KindOfDrop(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".zip") return DropKind::Backup;
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return DropKind::Image;
    return DropKind::Other;
}

bool DispatchDrop(const std::string& path, const DropHandlers& handlers)
{
    switch (KindOfDrop(path)) {
    case DropKind::Backup:
        if (!handlers.backup) return false;
        handlers.backup(path);
        return true;
    case DropKind::Image:
        if (!handlers.image) return false;
        handlers.image(path);
        return true;
    case DropKind::Other:
        break;
    }
    return false;
}
