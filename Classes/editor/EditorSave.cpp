#include "editor/EditorSave.h"

#include "content/GameDB.h"
#include "picture/PicturePaths.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/PngWriter.h"

#include <algorithm>

namespace {
bool HasRecord(GameDB& db, int id)
{
    const auto& list = db.LoadPhotoDB();
    return std::any_of(list.begin(), list.end(), [&](const Photo_s& p) { return p.photoId == id; });
}
} // namespace

SaveResult SaveEditorPicture(GameDB& db, const SaveRequest& request)
{
    SaveResult result;
    if (!request.rgb.Valid() || request.rgb.channels != 3) return result;
    auto stop = [&](SaveStep step) { return request.stopAfter && request.stopAfter(step); };
    te::FileUtils& files = te::FileUtils::instance();
    const std::string imagesDir = picfile::PhotoImagesDir(request.writable);
    const bool isNew = request.editingId == 0;

    int id = request.editingId;
    if (isNew) {
        // With every id taken the id service answers a taken one: never write over it.
        if (db.IsFullOfPhotos()) return SaveResult{SaveOutcome::Full, 0};
        id = db.NewPhotoUID();
        if (HasRecord(db, id)) return SaveResult{SaveOutcome::Full, 0};
    }
    result.id = id;
    const std::string png = imagesDir + std::to_string(id) + ".png";
    files.createDirectory(imagesDir);

    if (isNew) {
        // A photo generation killed half way can leave this free id's picture
        // data file: beside the drawing it would make a broken photo picture.
        files.removeFile(imagesDir + std::to_string(id) + ".zb");
        files.removeFile(picfile::WorksDataPath(id, true, request.writable));
        files.removeFile(picfile::WorksImagePath(id, true, request.writable));
        files.removeFile(png);
        if (stop(SaveStep::StaleFilesRemoved)) return SaveResult{SaveOutcome::Interrupted, id};
    }

    if (!te::writePngPixels(png, request.rgb.pixels.data(), request.rgb.width, request.rgb.height,
                            te::PixelFormat::Rgb, te::PixelFormat::Rgb)) {
        return SaveResult{SaveOutcome::WriteFailed, id};
    }
    if (stop(SaveStep::PngWritten)) return SaveResult{SaveOutcome::Interrupted, id};

    if (isNew || !HasRecord(db, id)) {
        db.AddPhoto(id, 0);
    } else {
        db.ChangePhoto(id, 0); // one record, moved to the front
    }
    if (stop(SaveStep::RecordAdded)) return SaveResult{SaveOutcome::Interrupted, id};

    if (!db.SavePhotoDB()) {
        if (!isNew) {
            // The PNG is the picture: it is saved, only its place in the list is not.
            te::logLine("editor picture %d saved; the photo list keeps its old order", id);
            result.outcome = SaveOutcome::Saved;
            return result;
        }
        db.RemovePhoto(id);
        files.removeFile(png);
        return SaveResult{SaveOutcome::ListFailed, id};
    }
    if (stop(SaveStep::ListSaved)) return SaveResult{SaveOutcome::Interrupted, id};
    result.outcome = SaveOutcome::Saved;
    return result;
}
