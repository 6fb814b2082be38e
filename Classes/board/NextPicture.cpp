#include "board/NextPicture.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "picture/PicturePaths.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <unordered_set>

NextPick PickNextPicture(const std::vector<PictureShelf>& shelves, int finishedId, bool finishedIsPhoto,
                         const std::function<bool(int id, bool photo)>& open)
{
    size_t shelf = 0, at = 0;
    bool placed = false;
    for (size_t s = 0; s < shelves.size() && !placed; ++s) {
        if (shelves[s].photo != finishedIsPhoto) continue;
        const auto& ids = shelves[s].ids;
        const auto it = std::find(ids.begin(), ids.end(), finishedId);
        if (it == ids.end()) continue;
        shelf = s, at = size_t(it - ids.begin()) + 1, placed = true;
    }
    // Round every shelf once, from just after the finished picture back to it.
    for (size_t turn = 0; turn <= shelves.size(); ++turn) {
        if (shelves.empty()) break;
        const PictureShelf& s = shelves[shelf];
        const size_t end = placed && turn == shelves.size() ? std::min(at, s.ids.size()) : s.ids.size();
        const size_t from = turn == 0 ? at : 0;
        for (size_t i = from; i < end; ++i) {
            const int id = s.ids[i];
            if (id == finishedId && s.photo == finishedIsPhoto) continue;
            if (open(id, s.photo)) return {id, s.photo};
        }
        if (!placed && turn + 1 == shelves.size()) break;
        shelf = (shelf + 1) % shelves.size();
    }
    return {};
}

std::vector<PictureShelf> GameShelves(bool withPhotos)
{
    std::vector<PictureShelf> shelves;
    if (withPhotos) {
        PictureShelf photos{true, {}};
        for (const Photo_s& p : GameDB::GetInstance()->LoadPhotoDB()) photos.ids.push_back(p.photoId);
        shelves.push_back(std::move(photos));
    }
    const GameConfig* config = GameConfig::GetInstance();
    for (const ImagesType_s& type : config->GetTypes()) {
        PictureShelf shelf{false, {}};
        for (const Image_s& image : config->GetImagesOfType(type.typeId)) {
            // A packed field is copied out before anything takes it by reference.
            const int id = image.imageId;
            shelf.ids.push_back(id);
        }
        if (!shelf.ids.empty()) shelves.push_back(std::move(shelf));
    }
    return shelves;
}

namespace {

// What the player database says of every picture it knows: one look-up per
// candidate, however long the works list.
struct PlayerState
{
    std::unordered_set<int> taken, takenPhotos; // started or ever finished

    PlayerState()
    {
        GameDB* db = GameDB::GetInstance();
        for (const Works_s& w : db->GetWorksList())
            if (w.filledGrids > 0 || w.completeTimes > 0) taken.insert(w.imageId);
        for (const Photo_s& p : db->LoadPhotoDB())
            if (p.filledGrids > 0) takenPhotos.insert(p.photoId);
    }

    bool MayOffer(int id, bool photo) const
    {
        if ((photo ? takenPhotos : taken).count(id)) return false;
        te::FileUtils& files = te::FileUtils::instance();
        return files.isFileExist(picfile::PictureDataName(id, photo, files.writablePath()));
    }
};

} // namespace

NextPick SuggestNextPicture(int finishedId, bool finishedIsPhoto)
{
    const PlayerState player;
    return PickNextPicture(GameShelves(finishedIsPhoto), finishedId, finishedIsPhoto,
                           [&](int id, bool photo) { return player.MayOffer(id, photo); });
}
