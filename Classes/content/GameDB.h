// The player database: progress of every opened catalogue picture (the works
// list), the unlocked id list, the photo and editor pictures (the photo list)
// and the settings block, kept in "game.dat", "photos.data" and
// "setting.data" in the writable directory.
//
// Nothing saves by itself except the setting toggles and the new-player
// check; callers change what they need and then call Save, SavePhotoDB or
// SaveSetting, which answer whether the file was written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Works_s
{
    int imageId = 0;
    int totalGrids = 0;
    int filledGrids = 0;
    int completeTimes = 0; // saves made while filledGrids >= totalGrids
};

struct Photo_s
{
    int photoId = 0; // 2000..4000
    int totalGrids = 0;
    int filledGrids = 0;
};

class GameDB
{
public:
    // The game's database on the engine's writable directory, read on first use.
    static GameDB* GetInstance();
    // Frees the instance without saving.
    static void DestroyInstance();

    // ReadOnly reads exactly as the game does but moves no file aside and
    // never saves: for looking at a folder another program may own.
    enum class Access { ReadWrite, ReadOnly };
    // A database on any directory (ending in a separator or not), read at
    // once exactly as the game reads it: for the tools and the tests.
    explicit GameDB(const std::string& directory, Access access = Access::ReadWrite);

    // A damaged "game.dat" or "photos.data" found while reading: where the
    // damaged file now is (its own path when read only), and whether the
    // records come from the copy kept at the save before.
    struct Recovery
    {
        std::string file; // "game.dat" or "photos.data"
        std::string copy;
        bool fromPrevious = false;
        int records = 0; // works (game.dat) or photo pictures (photos.data) read
        int rebuilt = 0; // records given back from the files on disk
    };
    const std::vector<Recovery>& Recoveries() const { return recoveries_; }
    // After a recovery of file: the list as rebuilt from the folders, and how
    // many of its records the folders gave back. Saved by the caller.
    void SetRebuiltWorks(std::vector<Works_s> works, int rebuilt);
    void SetRebuiltPhotos(std::vector<Photo_s> photos, int rebuilt);
    // Damage the reader could not see (a record whose picture is not on
    // disk): "photos.data" goes aside as a damaged one does, and the photo
    // list becomes the records kept.
    void ReportPhotoDamage(const std::string& why, std::vector<Photo_s> kept);

    bool Save();
    bool SavePhotoDB();
    void LoadSetting();
    bool SaveSetting();

    // Records progress; the record moves to the front. Returns a copy. A
    // picture not listed yet is not added once the list holds kMaxWorks (the
    // copy returned is then the record it would have had).
    Works_s ChangeImage(int imageId, int totalGrids, int filledGrids);
    bool IsFullOfWorks() const { return works_.size() >= size_t(kMaxWorks); }
    void ResetWorks(int imageId);
    void RemoveWorks(int imageId);
    bool IsImageCompleted(int imageId) const;
    bool IsImageInMyWorks(int imageId) const;
    int GetImageFillGrids(int imageId) const; // -1 without a record
    // The picture's record; null without one. Valid until the next change of the list.
    const Works_s* FindWorks(int imageId) const;
    int GetWorksCount(); // works plus photo pictures
    const std::vector<Works_s>& GetWorksList() const { return works_; }

    bool IsImageUnlock(int id) const;
    // Not past kMaxUnlockedIds ids.
    void UnlockImage(int id);
    const std::vector<int>& GetUnlockedIds() const { return ids_; }

    // The photo list, read from "photos.data" on first need; valid until the
    // next change of the list.
    const std::vector<Photo_s>& LoadPhotoDB();
    // Not past kMaxPhotoRecords records.
    void AddPhoto(int photoId, int totalGrids);
    void ChangePhoto(int photoId, int filledGrids);
    void ResetPhoto(int photoId);
    void RemovePhoto(int photoId);
    int NewPhotoUID(); // smallest free id in 2000..4000; 2000 when all are taken
    bool IsFullOfPhotos();

    void EnableLongPressShake(bool enable);
    void EnableLightFillingGrid(bool enable);
    // True within 24 hours of the first start; may update newPlayerStamp and save.
    bool IsNewPlayerTime();

    const std::string& Directory() const { return directory_; }

    // The readers behind the three files, on bytes already in memory (an empty
    // buffer is a missing file): for the fuzzers and the tools.
    void ReadGameData(const std::vector<uint8_t>& bytes);
    void ReadPhotoData(const std::vector<uint8_t>& bytes);
    void ReadSettingData(const std::vector<uint8_t>& bytes);
    // The bytes each save writes.
    std::vector<uint8_t> EncodeGameData();
    std::vector<uint8_t> EncodePhotoData(); // reads the photo list first if needed
    std::vector<uint8_t> EncodeSettingData();

    // Header of "game.dat": set directly, then Save.
    int completedCount = 0;          // distinct catalogue pictures completed at least once
    unsigned char tutorialShown = 0; // 1 once the first-run tutorial was closed

    // Settings block ("setting.data"): set directly, then SaveSetting.
    int praiseDone = 0;                  // 1 once the rating dialog was touched
    int newPlayerStamp = 0;              // 0 unset, 33 over, else the starting hour
    unsigned char longPressShakeOff = 0; // 1: no vibration on a long press
    unsigned char lightFillingOff = 0;   // 1: cells of the selected colour not highlighted
    int cameraTipSeen = 0;               // 1 once the camera tip dot was dismissed
    int halfLayerDay = 0;                // day code of the last "half_layer:user" event
    int halfLayerTipShown = 0;           // 1 once the half-layer tip was shown

    static constexpr int kHeaderSize = 16;
    static constexpr int kWorksRecordSize = 16;
    static constexpr int kPhotoRecordSize = 12;
    static constexpr int kSettingSize = 66;
    static constexpr int kFirstPhotoId = 2000;
    static constexpr int kLastPhotoId = 4000;
    static constexpr int kMaxPhotos = 2000;
    // The most records the lists take: the writers never go past them, and
    // the readers' bounds are the files these counts make, so whatever a
    // save wrote loads again.
    static constexpr int kMaxWorks = 65536;
    static constexpr int kMaxUnlockedIds = 65536;
    static constexpr int kMaxPhotoRecords = kLastPhotoId - kFirstPhotoId + 1; // ids are unique
    static constexpr size_t kMaxGameDataBytes =
        36 + size_t(kWorksRecordSize) * kMaxWorks + size_t(4) * kMaxUnlockedIds;
    static constexpr size_t kMaxPhotoDataBytes = 8 + size_t(kPhotoRecordSize) * kMaxPhotoRecords;
    static constexpr size_t kMaxSettingReadBytes = 4096;

private:
    void LoadGameData();
    void EnsurePhotos();
    void DecodeHeader();
    void EncodeHeader();
    void DecodeSetting();
    void EncodeSetting();
    void KeepDamaged(const char* name, const std::vector<uint8_t>& bytes);
    void WriteDamagedCopy(const char* name);
    void ReadPhotoFile();
    // Removes records whose id is out of the photo range; answers why, or
    // null when every record stood.
    const char* DropImpossiblePhotos();
    bool Writable() const { return access_ == Access::ReadWrite; }
    std::string PathOf(const char* name) const;

    std::string directory_;
    // Reserved bytes are kept exactly as read so that a save writes them back.
    unsigned char header_[kHeaderSize] = {};
    unsigned char setting_[kSettingSize] = {};
    std::vector<Works_s> works_;
    std::vector<int> ids_;
    std::vector<Photo_s> photos_;
    bool photosLoaded_ = false;
    Access access_ = Access::ReadWrite;
    // Files not taken whole: moved aside by the first save that replaces them.
    std::map<std::string, std::vector<uint8_t>> damaged_;
    std::vector<Recovery> recoveries_;

    static GameDB* instance_;
};
