// The read-only catalogue of the game: localised texts, picture types, the
// catalogue pictures by type and by id, and the versions of the packaged and
// downloaded catalogue tables. Tables are read through the engine's file
// utilities, so they come from the resource pack or the assets alike.
#pragma once

#include "content/CatalogueRecords.h"
#include "content/CatalogueTables.h"
#include "content/PictureNames.h"
#include "content/PictureSearch.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GameDB;

class GameConfig
{
public:
    // The game's catalogue: the platform language and the engine's writable
    // directory; texts and versions are read at creation.
    static GameConfig* GetInstance();
    static void DestroyInstance();

    // A catalogue for tools and tests: language is a platform language code
    // (0 English, 1 simplified Chinese, 19 traditional Chinese, ...) and
    // writable the directory that holds the downloaded tables and versions
    // (empty: none, only the packaged tables count).
    GameConfig(const std::string& writable, int language);

    const std::string& GetTitle() const { return title_; }

    // The text in the current language's column; "null" for an unknown id.
    const std::string& GetText(int textId) const;
    size_t TextCount() const { return texts_.size(); }

    // Reads the type table: the stored download when its recorded version is
    // newer than the packaged one and it passes the strict check, else the
    // packaged table. A second call reads it again.
    std::vector<ImagesType_s>& LoadImagesTypeCnf();
    // Reads the picture table, chosen like the type table, asking the player
    // database whether the showcase applies; the overload takes the answer
    // from the caller.
    catalogue::PicturesByType& LoadImagesCnf();
    catalogue::PicturesByType& LoadImagesCnf(bool newPlayer);
    // True when the id is in the packaged picture table: a picture only a
    // stored newer table brings answers false (it is new to the player).
    bool IsPackagedImage(int imageId) const;
    // Every picture by id with the type the table gives it (no showcase),
    // read afresh from the table LoadImagesCnf would choose.
    catalogue::PicturesById ReadTabledPictures() const;

    const std::vector<ImagesType_s>& GetTypes() const { return types_; }
    const catalogue::PicturesByType& GetImagesByType() const { return imagesByType_; }
    // The pictures of a type in table order; empty for an unknown type.
    const std::vector<Image_s>& GetImagesOfType(int typeId) const;
    const ImagesType_s* GetImagesTypeInfo(int typeId) const;
    // The picture's type, or -1 when the id is not in the catalogue.
    int GetImageType(int imageId) const;

    // A random picture with this sub-type that the player has not unlocked,
    // from the last two such pictures of each type (the showcase type aside);
    // 0 when there is none. The choice is drawn from the player's local date:
    // the same picture all day, on every start, another one tomorrow. The
    // overloads take the day code (zbUtil::GetYearMonthDay), or the database
    // and a picker that answers an index in [0, count), for tests.
    int getRandomID_by_SubType(int subType) const;
    int getDayID_by_SubType(int subType, int dayCode, const GameDB& db) const;
    // An index in [0, count) from a random engine seeded by the day code.
    static int DayPick(int dayCode, int count);
    int getRandomID_by_SubType(int subType, const GameDB& db,
                               const std::function<int(int count)>& pick) const;

    // What the picture shows, in the current language, from the pack's name
    // table (read on first use); "" for a picture the table does not name.
    const std::string& GetImageName(int imageId) const;
    // A search over the loaded catalogue in the current language: every
    // picture once, by type in the home gallery's order (the showcase type
    // aside), with the type titles of the text table.
    PictureSearch MakePictureSearch() const;

    void LoadConfigVerInfo();
    // Writes the three downloaded versions to "net_ver_info.data"; false when
    // the file could not be written (the old one is then kept).
    bool SaveNetConfigVerInfo() const;

    // The platform language code chosen at creation.
    int language = 0;
    int imagesVer = 0;
    int images1Ver = 0;
    int typeVer = 0;
    int netImagesVer = 0;
    int netImages1Ver = 0;
    int netTypeVer = 0;

private:
    void LoadTexts();
    catalogue::PicturesByType& LoadPictureTable(const std::function<bool()>& isNewPlayer);

    std::string title_ = "Tintabel";
    catalogue::PicturesByType imagesByType_;
    catalogue::PicturesById imagesById_;
    std::unordered_set<int> packagedIds_;
    std::vector<ImagesType_s> types_;
    catalogue::TextTable texts_;
    mutable catalogue::PictureNames names_;
    mutable bool namesRead_ = false;
    std::string writable_;
    int column_ = 3;

    static GameConfig* instance_;
};

// The text-table column (1..10) that holds the texts of a platform language code.
int TextColumnForLanguage(int language);
