// The preview screen, saving as an editor picture, reopening one, and leaving.
#include "editor/CMake_PNG.h"

#include "editor/ColourItCopy.h"
#include "editor/EditorSave.h"
#include "editor/logic/ExportSquare.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/Toast.h"
#include "dialogs/WorksOperations.h"
#include "dialogs/zbDialog1.h"
#include "picture/PicturePaths.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace {
// A picture larger than this on a side is no drawing of this editor.
constexpr int kMaxReopenSide = 1024;

ImageBuffer ExportImage(const Canvas& canvas)
{
    const RectRange r = GetRectRange(canvas);
    if (r.maxX < r.minX)
        te::logLine("editor export bounds: nothing drawn");
    else
        te::logLine(
            "editor export bounds: drawn cells from column %i to %i, row %i to %i (rows from the bottom)",
            r.minX, r.maxX, r.minY, r.maxY);
    return GetImage(canvas, r);
}
} // namespace

void CMake_PNG::OnBtnWatch()
{
    if (BlockedByPattern()) return;
    preview_.Show(ExportImage(doc_->GetCanvas()));
}

int CMake_PNG::SaveDrawing()
{
    SaveRequest request;
    request.writable = te::FileUtils::instance().writablePath();
    request.editingId = editingId;
    request.rgb = ToRgbOnWhite(ExportImage(doc_->GetCanvas()));
    if (!request.rgb.Valid()) return 0;
    const SaveResult saved = SaveEditorPicture(*GameDB::GetInstance(), request);
    GameConfig* config = GameConfig::GetInstance();
    switch (saved.outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::Full:
        te::messageBox(config->GetText(303), "");
        return 0;
    case SaveOutcome::Empty:
    case SaveOutcome::Interrupted:
        return 0;
    case SaveOutcome::WriteFailed:
    case SaveOutcome::ListFailed:
        // The drawing and its history stay: the player can free space and try again.
        te::messageBox(config->GetText(816), "");
        return 0;
    }
    // Only now, with the picture whole on disk, does the editor close.
    Close();
    te::TextureCache& cache = te::TextureCache::instance();
    cache.removeTextureForKey(picfile::PreviewImageName(saved.id, true, request.writable));
    cache.removeTextureForKey(picfile::WorksImagePath(saved.id, true, request.writable));
    if (works_) {
        if (editingId == 0)
            works_->AddPhoto(saved.id);
        else
            works_->RefreshPhoto(saved.id);
    }
    return saved.id;
}

void CMake_PNG::OnPreviewOk()
{
    const int id = SaveDrawing();
    if (id == 0) return;
    if (navigator_) {
        navigator_->ShowUI(UI_SHARE, id);
        navigator_->ReturnFromEditor();
    }
    // The share screen that follows is an offer, not the save: say the drawing is kept.
    ShowToast(GameConfig::GetInstance()->GetText(940));
}

void CMake_PNG::OnPreviewColourIt()
{
    GameDB* db = GameDB::GetInstance();
    // The drawing (when new) and its copy each take a place in the list.
    const size_t places = editingId == 0 ? 2 : 1;
    if (db->LoadPhotoDB().size() + places > size_t(GameDB::kMaxPhotos)) {
        te::messageBox(GameConfig::GetInstance()->GetText(303), "");
        return;
    }
    const ImageBuffer rgb = ToRgbOnWhite(ExportImage(doc_->GetCanvas()));
    if (SaveDrawing() == 0) return;
    const int copy = MakeColourCopy(*db, te::FileUtils::instance().writablePath(), rgb);
    if (navigator_) navigator_->ReturnFromEditor();
    if (copy == 0) {
        // The drawing is saved; only its copy could not be made.
        te::messageBox(GameConfig::GetInstance()->GetText(816), "");
        return;
    }
    if (works_) works_->AddPhoto(copy);
    if (navigator_) navigator_->ShowDrawPanel(copy, true);
}

void CMake_PNG::pushImageByID(int id)
{
    editingId = id;
    const std::string path =
        picfile::PhotoImagesDir(te::FileUtils::instance().writablePath()) + std::to_string(id) + ".png";
    te::Image image;
    if (!te::FileUtils::instance().isFileExist(path) || !te::loadPngFile(path, image) || image.empty()) {
        te::logLine("editor picture %d: %s did not load; the canvas starts blank", id, path.c_str());
    } else if (image.width > kMaxReopenSide || image.height > kMaxReopenSide) {
        te::logLine("editor picture %d: %d x %d is larger than a drawing; the canvas starts blank", id,
                    image.width, image.height);
    } else {
        // Decoded as RGBA: an RGB file has no alpha 0, so it sets every target cell.
        ImageBuffer buffer{image.width, image.height, 4, std::move(image.rgba)};
        doc_->PushImage(buffer, ReopenOrigin(buffer.width), ReopenOrigin(buffer.height));
        doc_->Commit();
    }
    doc_->MarkOpened();
    refreshBtnState();
}

void CMake_PNG::OnBtnBack()
{
    if (!doc_->ChangedSinceOpened()) {
        Close();
        if (navigator_) navigator_->ReturnFromEditor();
        return;
    }
    if (GetConfirm()) return;
    zbDialog1* ask = zbDialog1::create();
    if (!ask) return;
    ask->SetParam(815, 7, 6, [this] {
        Close();
        if (navigator_) navigator_->ReturnFromEditor();
    });
    confirm_ = ask;
    // Above the preview (z 30), which may be open under it.
    addChild(ask, 40);
}

void CMake_PNG::CloseConfirm()
{
    if (DialogBase* ask = GetConfirm()) ask->Close();
    confirm_ = nullptr;
}
