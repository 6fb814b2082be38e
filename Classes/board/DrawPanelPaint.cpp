// Painting cells: the model's rules followed by tiles, sparkles, the progress
// and the sounds.
#include "board/DrawPanel.h"

#include "board/logic/StrokeCells.h"
#include "board/zbParticleTile.h"
#include "content/SoundCues.h"

#include <cmath>

namespace {

// One bucket fill starts at most this many bursts; thousands of emitters in
// one frame stall the frames that follow.
constexpr size_t kMaxBurstsPerFill = 256;

} // namespace

void DrawPanel::ShowTile(int y, int x, int colorNum, uint8_t opacity)
{
    const BoardColor c = model_.ColorOf(colorNum);
    tileLayer->SetCell(model_.CellKey(y, x), tileLookId_, te::Color4B(c.r, c.g, c.b, opacity));
}

void DrawPanel::HideTile(int y, int x)
{
    tileLayer->ClearCell(model_.CellKey(y, x));
}

void DrawPanel::PlaySparkle(int y, int x)
{
    if (batchFill_) {
        sparkleCells_.push_back(model_.CellKey(y, x));
        return;
    }
    zbParticleTile* burst = zbParticleTile::create();
    if (!burst) return;
    burst->setPosition(te::Vec2((float(x) + 0.5f) * kCellSize, (float(y) + 0.5f) * kCellSize));
    boardNode->addChild(burst);
}

void DrawPanel::FlushSparkles()
{
    const size_t n = sparkleCells_.size();
    if (n == 0) return;
    // Every step-th cell, so a large area still sparkles all over.
    const size_t step = (n + kMaxBurstsPerFill - 1) / kMaxBurstsPerFill;
    const int w = model_.gridCols();
    for (size_t i = 0; i < n; i += step) {
        zbParticleTile* burst = zbParticleTile::create();
        if (!burst) break;
        const int key = sparkleCells_[i];
        burst->setPosition(
            te::Vec2((float(key % w) + 0.5f) * kCellSize, (float(key / w) + 0.5f) * kCellSize));
        boardNode->addChild(burst);
    }
    sparkleCells_.clear();
}

void DrawPanel::PlayStrokeSounds()
{
    for (StrokeSound s : sounds_.Take()) {
        switch (s) {
        case StrokeSound::Right:
            PlaySoundCue(SoundCue::RightFill);
            break;
        case StrokeSound::Wrong:
            PlaySoundCue(SoundCue::WrongFill);
            break;
        case StrokeSound::ColourDone:
            PlaySoundCue(SoundCue::ColourDone);
            break;
        case StrokeSound::PictureDone:
            PlaySoundCue(SoundCue::PictureDone);
            break;
        }
    }
}

void DrawPanel::NoteSound(CellChange change, int k)
{
    if (change == CellChange::NewRight || change == CellChange::FixedWrong) {
        sounds_.Note(StrokeNote::Right);
        // This cell took the last of its colour, or of the picture.
        if (model_.GetColorRemain(k) == 0) sounds_.Note(StrokeNote::ColourDone);
        if (model_.GetRemainTotal() == 0) sounds_.Note(StrokeNote::PictureDone);
    } else if (change == CellChange::NewWrong || change == CellChange::Recoloured) {
        sounds_.Note(StrokeNote::Wrong);
    }
}

void DrawPanel::SetTile(int y, int x, int c, bool withEffect)
{
    if (!loaded_) return;
    canSave = true;
    const int k = model_.GetGridColorNum(y, x);
    if (k < 1 || c < 1) return;
    const CellChange change = model_.SetTile(y, x, c);
    // Fills made for the player (the left half of a half picture) are not heard.
    if (withEffect) NoteSound(change, k);
    switch (change) {
    case CellChange::NewRight:
        ShowTile(y, x, k, 255);
        if (withEffect) PlaySparkle(y, x);
        break;
    case CellChange::FixedWrong:
        ShowTile(y, x, k, 255);
        PlaySparkle(y, x); // a corrected cell always sparkles
        break;
    case CellChange::NewWrong:
        ShowTile(y, x, c, isHalf ? 254 : 100);
        break;
    case CellChange::Recoloured:
        ShowTile(y, x, c, 254);
        break;
    case CellChange::Emptied:
        HideTile(y, x);
        break;
    case CellChange::None:
        break;
    }
    if (!batchFill_) {
        refresh_complete();
        PlayStrokeSounds();
    }
}

void DrawPanel::SetTile(const te::Vec2& p)
{
    if (!loaded_ || closing_) return;
    const int y = CellIndexOf(p.y), x = CellIndexOf(p.x);
    if (isHalf && tools_.Erase() && model_.InGrid(y, x)) {
        // An erase is a change like any other: without this, erasing alone would never be saved.
        if (model_.Erase(y, x)) {
            HideTile(y, x);
            canSave = true;
        }
    }
    if (const int k = palette_.Selected(); k > 0) {
        SetTile(y, x, k, true);
        UpdateColorCompletedTag(k);
        lastFillScale = boardNode->getScale();
        lastFillAnchor = boardNode->getAnchorPoint();
        lastFillPos = boardNode->getPosition();
    }
}

void DrawPanel::draw_half()
{
    if (!loaded_) return;
    const bool outer = batchFill_;
    batchFill_ = true;
    const int half = model_.gridCols() / 2;
    for (int x = 0; x < half; ++x)
        for (int y = 0; y < model_.gridRows(); ++y) SetTile(y, x, model_.GetGridColorNum(y, x), false);
    batchFill_ = outer;
    if (!outer) {
        FlushSparkles(); // only corrected wrong cells sparkle here
        refresh_complete();
    }
}

void DrawPanel::OnPaintAt(BoardPoint p)
{
    SetTile(te::Vec2(p.x, p.y));
}

void DrawPanel::OnPaintStroke(BoardPoint from, BoardPoint to)
{
    // Every cell the finger crossed since the last event, in stroke order, so
    // a fast stroke leaves no gaps.
    static thread_local std::vector<StrokeCell> cells;
    CellsOnStroke(from, to, cells);
    for (const StrokeCell& c : cells) {
        if (closing_) break;
        SetTile(te::Vec2((float(c.x) + 0.5f) * kCellSize, (float(c.y) + 0.5f) * kCellSize));
    }
}
