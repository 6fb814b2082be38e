#include "editor/ColourItCopy.h"

#include "content/GameDB.h"
#include "photo/core/PhotoFiles.h"
#include "picture/PicturePaths.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <vector>

int MakeColourCopy(GameDB& db, const std::string& writable, const ImageBuffer& rgb)
{
    if (!rgb.Valid() || rgb.channels != 3 || rgb.width != rgb.height) return 0;
    if (db.IsFullOfPhotos()) return 0;
    const int id = db.NewPhotoUID();
    for (const Photo_s& p : db.LoadPhotoDB())
        if (p.photoId == id) return 0; // every id taken
    const int n = rgb.width;
    std::vector<uint8_t> square(size_t(n) * size_t(n) * 4, 255);
    for (size_t i = 0, cells = size_t(n) * size_t(n); i < cells; ++i)
        for (int k = 0; k < 3; ++k) square[i * 4 + k] = rgb.pixels[i * 3 + k];
    photo::MadePhotoPicture made;
    if (!photo::MakePhotoPictureFiles(writable, id, square.data(), n, kColourItColors, &made)) return 0;
    db.AddPhoto(id, made.totalGrids);
    if (!db.SavePhotoDB()) {
        db.RemovePhoto(id);
        te::FileUtils& files = te::FileUtils::instance();
        files.removeFile(picfile::PictureDataName(id, true, writable));
        files.removeFile(picfile::PreviewImageName(id, true, writable));
        te::logLine("colour it: the photo list could not be saved; copy %d taken back", id);
        return 0;
    }
    return id;
}
