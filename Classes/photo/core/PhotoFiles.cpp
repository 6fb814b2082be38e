#include "photo/core/PhotoFiles.h"

#include "photo/core/PhotoGenerator.h"
#include "picture/PictureFile.h"
#include "picture/PicturePaths.h"
#include "picture/WorksImage.h"

#include "engine/platform/Log.h"

#include <filesystem>

namespace photo {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// True when nothing is left at path afterwards.
bool RemoveIfThere(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

} // namespace

bool WritePhotoPictureFiles(const std::string& picturePath, const std::string& previewPath,
                            const picfile::PictureData& picture, std::string* error)
{
    // The preview first: a picture data file without its preview would show as
    // a blank tile, so the data file is the last to appear.
    bool ok = picfile::SavePreviewImage(previewPath, picture);
    std::string why = ok ? "" : previewPath + " not written";
    if (ok && !picfile::SavePictureFile(picturePath, picture, picfile::Envelope::Photo)) {
        ok = false;
        why = picturePath + " not written";
    }
    if (ok) return true;
    RemoveIfThere(picturePath);
    RemoveIfThere(previewPath);
    return Fail(error, why);
}

bool MakePhotoPictureFiles(const std::string& writable, int id, const uint8_t* square, int n, int maxColors,
                           MadePhotoPicture* made)
{
    std::string why;
    GeneratedPicture generated;
    bool ok = GeneratePicture(square, n, maxColors, generated, &why);
    if (ok) {
        // A reused id must not open with the fills of the picture it had before.
        for (const std::string& old :
             {picfile::WorksDataPath(id, true, writable), picfile::WorksImagePath(id, true, writable)})
            if (ok && !RemoveIfThere(old)) {
                ok = false;
                why = old + " left from an earlier picture cannot be removed";
            }
    }
    if (ok) {
        std::error_code ec;
        const std::string dir = picfile::PhotoImagesDir(writable);
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) {
            ok = false;
            why = dir + " cannot be created";
        }
    }
    if (ok)
        ok = WritePhotoPictureFiles(picfile::PictureDataName(id, true, writable),
                                    picfile::PreviewImageName(id, true, writable), generated.picture, &why);
    if (!ok) {
        te::logLine("photo picture %d not made: %s", id, why.c_str());
        return false;
    }
    if (made) {
        made->colors = generated.picture.colorCount();
        made->totalGrids = generated.totalGrids;
    }
    return true;
}

} // namespace photo
