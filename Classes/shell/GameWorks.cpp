// The operations on works the screens ask for, and the refresh of every tab
// that shows a changed work.
#include "shell/Game.h"

#include "content/GameDB.h"
#include "dialogs/TabPanel.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "pack/PackFiles.h"
#include "picture/PicturePaths.h"
#include "platform/MainThread.h"

#include <string>

namespace {

// What the board wrote of a photo or editor picture: its work, works image and time-lapse.
void removePhotoWorksFiles(int photoId, const std::string& writable)
{
    te::FileUtils& files = te::FileUtils::instance();
    files.removeFile(picfile::WorksDataPath(photoId, true, writable));
    files.removeFile(picfile::WorksImagePath(photoId, true, writable));
    files.removeFile(picfile::LapsePath(photoId, true, writable));
}

} // namespace

void Game::RefreshImage(int imageId, bool removed)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    const std::string thumbnail = "myimage/" + std::to_string(imageId) + ".png";
    // The texture goes first: a path lookup in between must not find the stale image again.
    te::TextureCache::instance().removeTextureForKey(thumbnail);
    RemoveCachePath(thumbnail);
    for (TabPanel* tab : tabs_) {
        if (!tab) continue;
        if (removed)
            tab->RemoveImage(imageId);
        else
            tab->OnChangedImage(imageId);
    }
}

void Game::DoRefreshPhoto(int photoId)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    const std::string writable = te::FileUtils::instance().writablePath();
    te::TextureCache::instance().removeTextureForKey(picfile::WorksImagePath(photoId, true, writable));
    for (TabPanel* tab : tabs_)
        if (tab) tab->OnChangePhoto(photoId);
}

void Game::RemoveWorksData(int imageId)
{
    te::FileUtils& files = te::FileUtils::instance();
    const std::string writable = files.writablePath();
    files.removeFile(picfile::WorksDataPath(imageId, false, writable));
    files.removeFile(picfile::WorksImagePath(imageId, false, writable));
    files.removeFile(picfile::LapsePath(imageId, false, writable));
}

void Game::DoResetWorks(int imageId)
{
    RemoveWorksData(imageId);
    GameDB* db = GameDB::GetInstance();
    db->ResetWorks(imageId);
    db->Save();
    RefreshImage(imageId, false);
}

void Game::DoRemoveWorks(int imageId)
{
    RemoveWorksData(imageId);
    GameDB* db = GameDB::GetInstance();
    db->RemoveWorks(imageId);
    db->Save();
    RefreshImage(imageId, true);
}

void Game::DoAddPhoto(int photoId)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    for (TabPanel* tab : tabs_)
        if (tab) tab->OnAddPhoto(photoId);
}

void Game::DoResetPhoto(int photoId)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    const std::string writable = te::FileUtils::instance().writablePath();
    removePhotoWorksFiles(photoId, writable);
    te::TextureCache::instance().removeTextureForKey(picfile::WorksImagePath(photoId, true, writable));
    GameDB* db = GameDB::GetInstance();
    db->ResetPhoto(photoId);
    db->SavePhotoDB();
    RefreshPhoto(photoId);
}

void Game::DoRemovePhoto(int photoId)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    te::FileUtils& files = te::FileUtils::instance();
    const std::string writable = files.writablePath();
    te::TextureCache& textures = te::TextureCache::instance();
    textures.removeTextureForKey(picfile::WorksImagePath(photoId, true, writable));
    textures.removeTextureForKey(picfile::PreviewImageName(photoId, true, writable));
    // The record goes first: a record whose picture is gone reads as damage at
    // the next start, while files without a record are only left over.
    GameDB* db = GameDB::GetInstance();
    db->RemovePhoto(photoId);
    db->SavePhotoDB();
    files.removeFile(picfile::PictureDataName(photoId, true, writable));
    files.removeFile(picfile::PreviewImageName(photoId, true, writable));
    removePhotoWorksFiles(photoId, writable);
    for (TabPanel* tab : tabs_)
        if (tab) tab->OnRemovePhoto(photoId);
}
