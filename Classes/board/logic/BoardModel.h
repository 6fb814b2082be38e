// BoardModel: a picture's cells, the player's fills and the counts derived from
// them, with the painting rules of the colouring board.
//
// Cells are addressed as (y, x) with x from the left and y from the bottom; the
// arrays keep file order (top row first), so cell (x, y) is byte
// x + W * (H - 1 - y). The cell key x + W * y indexes per-cell view state.
#pragma once

#include "board/logic/BoardTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What one paint did to a cell, so the view can follow with the least work.
enum class CellChange {
    None,       // nothing changed (background, outside, right cell, no colour)
    NewRight,   // unfilled cell became right
    FixedWrong, // wrong cell became right (always sparkles)
    NewWrong,   // unfilled cell got a wrong colour
    Emptied,    // wrong cell emptied (normal picture, wrong over wrong)
    Recoloured, // wrong cell took another wrong colour (half picture)
};

class BoardModel
{
public:
    // Takes the checked contents of a picture: cols × rows colour numbers and
    // fills in file order and the palette. Cell bytes above the palette size
    // and fills on background cells or above the palette size can only come
    // from a damaged file; they are mended (cell to background, fill to 0) so
    // every index the board takes stays in range. False when the sizes do not
    // agree.
    bool Load(int cols, int rows, std::vector<uint8_t> cells, std::vector<uint8_t> fills,
              std::vector<BoardColor> palette, bool isHalf);

    int gridCols() const { return gridCols_; }
    int gridRows() const { return gridRows_; }
    int colorCount() const { return int(palette_.size()); }
    int totalGrids() const { return totalGrids_; }
    const std::vector<uint8_t>& gridColorNums() const { return gridColorNums_; }
    const std::vector<uint8_t>& fillColorNums() const { return fillColorNums_; }
    BoardColor ColorOf(int colorNum) const;

    bool InGrid(int y, int x) const { return x >= 0 && y >= 0 && x < gridCols_ && y < gridRows_; }
    int FileIndex(int y, int x) const { return x + gridCols_ * (gridRows_ - 1 - y); }
    int CellKey(int y, int x) const { return x + gridCols_ * y; }

    int GetGridColorNum(int y, int x) const;
    int GetFillColorNum(int y, int x) const;
    void SetWorksGrid(int y, int x, int fill);
    void ChangeRemain(int colorNum, int delta);
    int GetColorRemain(int colorNum) const;
    int GetRemainTotal() const { return remainTotal_; }
    int FilledGrids() const { return totalGrids_ - remainTotal_; }

    // The painting rules; the caller sets its save flag before calling.
    CellChange SetTile(int y, int x, int colorNum);
    // Empties a wrong cell; true when it did.
    bool Erase(int y, int x);
    // Every fill back to 0 and the counts rebuilt from the cells.
    void ClearFills();

    // Told of every fill that changes after Load, in order: the file-order
    // cell index and the cell's new fill. The time-lapse listens here.
    using FillListener = std::function<void(int fileIndex, uint8_t fill)>;
    void SetFillListener(FillListener listener) { listener_ = std::move(listener); }

    // Share of the player's columns (⌊W/2⌋ … W − 1) that is right, as a whole
    // percentage rounded down; 0 when those columns hold no numbered cell.
    int HalfProgressPercent() const;

private:
    void Recount();
    void NoteRight(int x, int delta);
    void Put(size_t fileIndex, uint8_t fill);

    int gridCols_ = 0;
    int gridRows_ = 0;
    bool isHalf_ = false;
    std::vector<uint8_t> gridColorNums_;
    std::vector<uint8_t> fillColorNums_;
    std::vector<BoardColor> palette_;
    std::vector<int> colorRemains_;
    int totalGrids_ = 0;
    int remainTotal_ = 0;
    int playerCells_ = 0; // numbered cells in the player's columns
    int playerRight_ = 0; // right cells among them
    FillListener listener_;
};
