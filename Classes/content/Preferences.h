// Preferences: the player's options kept outside the settings block, in
// "preferences.json" in the writable directory: one JSON object, one member
// per option. This class is the file's only reader and writer; an option added
// later becomes one more member here.
//
// A missing or damaged file (not a JSON object, too large, not a file) reads
// as the defaults, and a member of the wrong type as that option's default; a
// damaged file is set aside by the next save. Members this version does
// not know are kept and written back unchanged. Every save rewrites the whole
// file through zbUtil::WriteFile.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

class Preferences
{
public:
    // The game's preferences, read from the engine's writable directory on first use.
    static Preferences* GetInstance();
    // Frees the instance without saving.
    static void DestroyInstance();

    // Preferences of any directory (ending in a separator or not), read at once.
    explicit Preferences(const std::string& directory);

    // Palette numbers black or white, whichever contrasts more with their
    // swatch. On until the player turns it off.
    bool ClearNumbers() const { return clearNumbers_; }
    // Sets the option and saves; false when the file could not be written
    // (the option is set in memory all the same).
    bool SetClearNumbers(bool on);
    // The game's sounds. On until the player turns them off.
    bool Sound() const { return sound_; }
    bool SetSound(bool on);

    bool Save();
    const std::string& Path() const { return path_; }

    // The text id of the clear-numbers row of the settings tab.
    static constexpr int kClearNumbersTextId = 819;
    static constexpr const char* kFileName = "preferences.json";
    static constexpr const char* kClearNumbersKey = "clearNumbers";
    static constexpr bool kClearNumbersDefault = true;
    // The text id of the sound row of the settings tab.
    static constexpr int kSoundTextId = 1000;
    static constexpr const char* kSoundKey = "sound";
    static constexpr bool kSoundDefault = true;
    // Far above what the options take: a larger file is damage.
    static constexpr size_t kMaxBytes = 64 * 1024;

private:
    void Load();

    std::string path_;
    rapidjson::Document doc_; // always an object: what was read, with our members set
    bool clearNumbers_ = kClearNumbersDefault;
    bool sound_ = kSoundDefault;
    bool damaged_ = false; // set aside by the next save
    static Preferences* instance_;
};
