#include "picture/PicturePaths.h"

namespace picfile {

std::string WorksDir(const std::string& writable)
{
    return writable + "myworks/";
}

std::string WorksDataDir(const std::string& writable)
{
    return WorksDir(writable) + "mydata/";
}

std::string WorksImageDir(const std::string& writable)
{
    return WorksDir(writable) + "myimage/";
}

std::string PhotoImagesDir(const std::string& writable)
{
    return writable + "photo/images/";
}

std::string PhotoWorksDir(const std::string& writable)
{
    return writable + "photo/works/";
}

std::string PictureDataName(int id, bool photo, const std::string& writable)
{
    return photo ? PhotoImagesDir(writable) + std::to_string(id) + ".zb"
                 : "data/" + std::to_string(id) + ".zb";
}

std::string PreviewImageName(int id, bool photo, const std::string& writable)
{
    return photo ? PhotoImagesDir(writable) + std::to_string(id) + ".png"
                 : "thumbnail/" + std::to_string(id) + ".png";
}

std::string WorksDataPath(int id, bool photo, const std::string& writable)
{
    return (photo ? PhotoWorksDir(writable) : WorksDataDir(writable)) + std::to_string(id) + ".zb";
}

std::string WorksImagePath(int id, bool photo, const std::string& writable)
{
    return (photo ? PhotoWorksDir(writable) : WorksImageDir(writable)) + std::to_string(id) + ".png";
}

std::string LapsePath(int id, bool photo, const std::string& writable)
{
    return (photo ? PhotoWorksDir(writable) : WorksDataDir(writable)) + std::to_string(id) + ".lapse";
}

} // namespace picfile
