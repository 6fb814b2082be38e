// The resource pack "res/game.data": one zlib stream holding a directory of
// CRC-32 keys and the stored bytes of every packed file. Plugged into the
// engine's file utilities as their file source, it serves packed files by the
// exact relative names the game asks for.
//
// File: 4 free bytes, uint32 U (inflated length), a zlib stream of U bytes.
// Inflated: int32 L, then floor(L / 12) + 1 entries {uint32 key, int32 offset,
// int32 size}, then the stored bytes. Names ending in ".png" are stored
// without the 8-byte PNG signature, which is put back when served.
#pragma once

#include "engine/platform/FileUtils.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct zbFileInfo
{
    int32_t offset = 0;
    int32_t size = 0;
};

class ResourcePack : public te::FileSource
{
public:
    struct Entry
    {
        uint32_t key = 0;
        zbFileInfo info;
    };

    // Reads the bytes of a "res/game.data" file. False (and an empty pack, with
    // a log line naming the fault) when the header is short or the stream does
    // not inflate to the declared length.
    bool loadFile(const uint8_t* data, size_t length);
    // Copies already inflated pack bytes and indexes their directory. False
    // when they hold no usable directory.
    bool loadInflated(const uint8_t* data, size_t size);
    void clear();

    bool empty() const { return directory_.empty(); }
    // The entries that were indexed, in directory order. Entries whose bytes
    // would lie outside the pack are dropped, and only the first entry of a
    // key is kept.
    const std::vector<Entry>& entries() const { return entries_; }
    const zbFileInfo* find(const std::string& name) const;

    bool contains(const std::string& name) const override;
    // A fresh copy of the stored bytes, with the PNG signature in front for a
    // name ending in lower-case ".png"; empty when the name is not packed.
    std::vector<uint8_t> read(const std::string& name) const override;

private:
    std::unordered_map<uint32_t, zbFileInfo> directory_;
    std::vector<Entry> entries_;
    // The inflated pack, kept whole for the rest of the run.
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;

    bool index();
};

// The 8 bytes every PNG file starts with.
extern const uint8_t kPngSignature[8];
// True when name ends in exactly ".png" (lower case).
bool HasPngSuffix(const std::string& name);
