// Choosing colours: what a choice does to the board (the highlight, the
// tools' modes, the one auto zoom), the move on when a colour is finished,
// and the finishing when the last one is.
#include "board/DrawPanel.h"

#include "content/GameDB.h"

#include "engine/ui/Button.h"

void DrawPanel::OnColorButton(te::ui::Widget* button)
{
    if (closing_ || !loaded_ || !button) return;
    SelectColor(button);
    if (!isHalf && autoZoom) AutoZoomIn();
}

void DrawPanel::SelectColor(te::ui::Widget* button)
{
    if (!button) {
        palette_.Clear();
        return;
    }
    if (!palette_.Select(button)) return;
    MarkHighlight(palette_.Selected());
    tools_.LeaveModes();
}

void DrawPanel::MarkHighlight(int k)
{
    if (!lightLayer || isHalf || GameDB::GetInstance()->lightFillingOff != 0) return;
    lightLayer->ClearAll();
    const auto& cells = model_.gridColorNums();
    const int w = model_.gridCols(), h = model_.gridRows();
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (cells[size_t(row) * size_t(w) + size_t(x)] == k)
                lightLayer->SetCell(model_.CellKey(h - 1 - row, x), lightLookId_,
                                    te::Color4B(180, 180, 180, 255));
}

void DrawPanel::UpdateColorCompletedTag(int k)
{
    if (k < 1 || k > model_.colorCount()) return;
    const bool finished = palette_.ShowCompletedMark(k);
    if (!loaded_) return;

    if (model_.GetRemainTotal() < 1) {
        ScaleToMin();
        if (isHalf) {
            boardNode->removeChildByName("line");
            FinishReward::PlayHalfText(boardNode, frame_);
        }
        SelectColor(nullptr);
        finish_.Play({this, tools_.Node(), shareButton, PaletteBar::kHeight}, model_, frame_, boardCenter,
                     isHalf);
        ShowFinishCard();
        return;
    }
    if (!finished || tools_.Bucket()) return;
    const int next = palette_.NextUnfinishedAfter(k);
    if (next == 0) return;
    te::ui::Widget* nextButton = palette_.Button(next);
    SelectColor(nextButton);
    palette_.PlayNextColourFlash(this, nextButton, winSize);
}
