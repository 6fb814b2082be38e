// The editor's drawing: 100 × 100 RGB cells, x from the left, y from the bottom.
// White is empty; every other colour, near-white included, is paint.
#pragma once

#include <array>
#include <cstdint>

struct Rgb
{
    uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(Rgb a, Rgb b) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};

class Canvas
{
public:
    static constexpr int kColumns = 100;
    static constexpr int kRows = 100;
    static constexpr int kCells = kColumns * kRows;

    static bool OnRange(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
    // The order of the cells everywhere: column after column.
    static int Index(int x, int y) { return x * kRows + y; }
    static int XOf(int index) { return index / kRows; }
    static int YOf(int index) { return index % kRows; }

    Canvas() { cells_.fill(kWhite); }
    Rgb At(int x, int y) const { return cells_[Index(x, y)]; }
    Rgb AtIndex(int index) const { return cells_[index]; }
    void SetIndex(int index, Rgb c) { cells_[index] = c; }
    bool IsEmpty(int x, int y) const { return At(x, y) == kWhite; }
    bool IsBlank() const;
    friend bool operator==(const Canvas& a, const Canvas& b) = default;

private:
    std::array<Rgb, kCells> cells_;
};
