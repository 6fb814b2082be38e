// Small pictures on disk for the board's tests: a temporary writable
// directory, an assets directory with catalogue picture files and a picture
// table, and the engine's file utilities and singletons pointed at them.
#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

struct FixturePicture
{
    int id = 0;
    int cols = 0, rows = 0;
    std::vector<uint8_t> cells;    // file order, top row first
    std::vector<uint32_t> palette; // 0x00RRGGBB
    std::vector<uint8_t> fills;    // empty: no works file
    bool half = false;             // catalogue type 98
    bool photo = false;
    bool preview = false; // write its grey preview image too
};

class BoardFixture
{
public:
    BoardFixture();
    ~BoardFixture();
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

    // Writes the picture data file (and works file) where the game looks for it.
    void Add(const FixturePicture& picture);
    // The picture table of every catalogue picture added so far.
    void WriteTable();
    // Points the file utilities, the catalogue and the database at the fixture
    // (fresh singletons), for tests that run the board in this process.
    void Install();

    std::string ReadFile(const std::string& relativeToWritable) const;
    bool Exists(const std::string& relativeToWritable) const;

    std::string root, writable, assets;

private:
    testsupport::TempDir dir_{"board"};
    struct Record
    {
        int type, id;
    };
    std::vector<Record> records_;
};

// Every numbered cell of one colour over a cols × rows grid.
FixturePicture OneColourPicture(int id, int cols, int rows);
// 3 × 2 in three colours, one column each: 1 2 3 / 1 2 3 (red, green, blue).
FixturePicture StripesPicture(int id, std::vector<uint8_t> fills = {});
