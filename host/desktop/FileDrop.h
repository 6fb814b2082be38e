// What a file dropped on the window means, decided in one place by its kind:
// a ".zip" is a backup to restore, an image a photo for the album.
#pragma once

#include <functional>
#include <string>

struct DropHandlers
{
    std::function<void(const std::string& path)> backup;
    std::function<void(const std::string& path)> image;
};

enum class DropKind { Backup, Image, Other };
DropKind KindOfDrop(const std::string& path);

// Hands the path to its handler; false (and nothing done) for another kind
// or a kind without a handler.
bool DispatchDrop(const std::string& path, const DropHandlers& handlers);
