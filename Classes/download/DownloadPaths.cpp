#include "download/DownloadPaths.h"

#include "engine/platform/Log.h"

namespace download {
namespace {

const char* Suffix(PictureFile file)
{
    return file == PictureFile::Preview ? ".png" : ".zb";
}

const char* Folder(PictureFile file)
{
    return file == PictureFile::Preview ? "thumbnail/" : "data/";
}

} // namespace

std::string DownloadDir(const std::string& writable)
{
    return writable + "download/";
}

std::string PictureFileDir(PictureFile file, const std::string& writable)
{
    return DownloadDir(writable) + Folder(file);
}

bool StoredPicturePath(PictureFile file, int id, const std::string& writable, std::string& path)
{
    if (id <= 0) {
        te::logLine("download: refused to store %s for picture id %d", Suffix(file), id);
        return false;
    }
    path = PictureFileDir(file, writable) + PictureTag(file, id);
    return true;
}

std::string RelativePictureName(PictureFile file, int id)
{
    return Folder(file) + PictureTag(file, id);
}

std::string PictureTag(PictureFile file, int id)
{
    return std::to_string(id) + Suffix(file);
}

std::string PictureServerPath(PictureFile file, int id)
{
    return "/images/" + PictureTag(file, id);
}

PictureFile OtherFile(PictureFile file)
{
    return file == PictureFile::Preview ? PictureFile::Data : PictureFile::Preview;
}

} // namespace download
