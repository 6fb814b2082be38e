// The reward when the last cell is filled: a burst of the board's sparkles
// over the finished picture, the tool bar sliding away and the share button
// pulsing twice. The picture stays on the board, zoomable; nothing is saved
// or sent here. The tool bar is away only while the player admires: the
// first touch on the board brings it back (a half picture's "clear" lives
// there).
#include "board/DrawPanel.h"

#include "board/zbParticleTile.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace {

// The burst: kWaves waves of at most kBurstsPerWave of the board's sparkle
// emitters (10 particles each: 240 at most), kWaveGap apart; the last one's
// particles are gone 0.9 s after it starts, so all are gone by 1.3 s.
constexpr int kWaves = 3;
constexpr int kBurstsPerWave = 8;
constexpr float kWaveGap = 0.2f;
constexpr float kBurstEnd = 1.5f;
// A sparkle drawn at the picture's fit would be a speck on a large picture:
// the burst is drawn on the panel, in points, at this size.
constexpr float kBurstScale = 2.2f;
// The half picture's finishing text is on screen this long (its own actions).
constexpr float kFinishTextSeconds = 0.4f + 0.5f + 2.0f + 0.5f;
constexpr int kFinishActionTag = 16;

} // namespace

void DrawPanel::PlayFinishing()
{
    if (!loaded_ || finishing_) return;
    finishing_ = true;
    const float start = isHalf ? kFinishTextSeconds : 0.2f; // after the zoom back, or after the text

    // Where each burst goes: cells spread over the picture on a lattice, each
    // the numbered cell nearest its lattice point, in window points at the fit.
    const int w = model_.gridCols(), h = model_.gridRows();
    const int total = kWaves * kBurstsPerWave;
    const int across = std::max(1, int(std::lround(std::sqrt(float(total) * float(w) / float(h)))));
    const int down = std::max(1, (total + across - 1) / across);
    std::vector<te::Vec2> spots;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across && int(spots.size()) < total; ++i) {
            const int cx = std::min(w - 1, int((float(i) + 0.5f) * float(w) / float(across)));
            const int cy = std::min(h - 1, int((float(j) + 0.5f) * float(h) / float(down)));
            int best = -1, bestD = 1 << 30;
            const int reach = std::max(w / across, h / down) / 2 + 1;
            for (int y = std::max(0, cy - reach); y <= std::min(h - 1, cy + reach); ++y)
                for (int x = std::max(0, cx - reach); x <= std::min(w - 1, cx + reach); ++x) {
                    const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (model_.GetGridColorNum(y, x) != 0 && d < bestD)
                        best = model_.CellKey(y, x), bestD = d;
                }
            if (best < 0) continue;
            const float bx = (float(best % w) + 0.5f) * kCellSize, by = (float(best / w) + 0.5f) * kCellSize;
            // The board rests centred on boardCenter at the fit after ScaleToMin.
            spots.emplace_back(boardCenter.x + (bx - frame_.boardW * 0.5f) * frame_.minScale,
                               boardCenter.y + (by - frame_.boardH * 0.5f) * frame_.minScale);
        }
    // Waves take every third spot, so each wave covers the whole picture.
    te::Node* burst = te::Node::create();
    burst->setName("finish");
    addChild(burst, 1); // over the board, under the bars and the palette
    finishBurst_ = burst;
    std::vector<te::Action*> steps{te::DelayTime::create(start)};
    for (int wave = 0; wave < kWaves; ++wave) {
        std::vector<te::Vec2> mine;
        for (size_t s = size_t(wave); s < spots.size(); s += kWaves) mine.push_back(spots[s]);
        if (wave > 0) steps.push_back(te::DelayTime::create(kWaveGap));
        steps.push_back(te::CallFunc::create([burst, mine]() {
            for (const te::Vec2& p : mine) {
                zbParticleTile* sparkle = zbParticleTile::create();
                if (!sparkle) return;
                sparkle->setPosition(p);
                sparkle->setScale(kBurstScale);
                // Bright warm glitter fading out, where a painted cell's sparkle is a grey puff.
                sparkle->setStartColor(te::Color4F(1.0f, 0.96f, 0.78f, 1.0f));
                sparkle->setStartColorVar(te::Color4F(0, 0.04f, 0.2f, 0));
                sparkle->setEndColor(te::Color4F(1.0f, 1.0f, 1.0f, 0.0f));
                sparkle->setSpeedVar(60);
                burst->addChild(sparkle);
            }
        }));
    }
    steps.push_back(te::DelayTime::create(kBurstEnd - (kWaves - 1) * kWaveGap));
    steps.push_back(te::CallFunc::create([this]() { finishBurst_ = nullptr; }));
    steps.push_back(te::RemoveSelf::create());
    burst->runAction(te::Sequence::create(steps));

    // The tool bar slides down behind the palette and off the window; hidden
    // at the end so no tap can reach it.
    if (drawTools) {
        toolsHome_ = drawTools->getPosition();
        const float drop = 2 * drawTools->getPositionY() - paletteBarHeight + 10;
        te::Action* slide = te::Sequence::create(
            {te::DelayTime::create(start),
             te::EaseIn::create(te::MoveBy::create(0.4f, te::Vec2(0, -drop)), 2.0f), te::Hide::create()});
        slide->setTag(kFinishActionTag);
        drawTools->runAction(slide);
    }
    // Then the share button pulses twice: here is what to do with the picture.
    if (shareButton) {
        auto pulse = [] {
            return te::Sequence::create({te::EaseOut::create(te::ScaleTo::create(0.18f, 1.3f), 2.0f),
                                         te::EaseIn::create(te::ScaleTo::create(0.18f, 1.0f), 2.0f)});
        };
        te::Action* beat = te::Sequence::create(
            {te::DelayTime::create(start + 0.5f), pulse(), te::DelayTime::create(0.12f), pulse()});
        beat->setTag(kFinishActionTag);
        shareButton->runAction(beat);
    }
}

void DrawPanel::ReturnToolsAfterFinish()
{
    if (!finishing_ || toolsReturned_ || !drawTools) return;
    toolsReturned_ = true;
    // Wherever the slide is (not begun, under way or done), the bar rises from there.
    drawTools->stopActionByTag(kFinishActionTag);
    drawTools->setVisible(true);
    drawTools->runAction(te::EaseOut::create(te::MoveTo::create(0.25f, toolsHome_), 2.0f));
}
