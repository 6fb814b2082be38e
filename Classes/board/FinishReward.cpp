#include "board/FinishReward.h"

#include "board/zbParticleTile.h"
#include "content/GameConfig.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/text/Label.h"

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
constexpr int kFinishTextId = 814;

// After the zoom back, or after the half picture's text.
float StartAfter(bool half)
{
    return half ? kFinishTextSeconds : 0.2f;
}

} // namespace

float FinishReward::Seconds(bool half)
{
    return StartAfter(half) + kBurstEnd;
}

std::vector<te::Vec2> FinishSpots(const BoardModel& model, const BoardFrame& frame, te::Vec2 boardCentre,
                                  int total)
{
    const int w = model.gridCols(), h = model.gridRows();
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
                    if (model.GetGridColorNum(y, x) != 0 && d < bestD) best = model.CellKey(y, x), bestD = d;
                }
            if (best < 0) continue;
            const float bx = (float(best % w) + 0.5f) * kCellSize, by = (float(best / w) + 0.5f) * kCellSize;
            spots.emplace_back(boardCentre.x + (bx - frame.boardW * 0.5f) * frame.minScale,
                               boardCentre.y + (by - frame.boardH * 0.5f) * frame.minScale);
        }
    return spots;
}

void FinishReward::Play(const FinishStage& stage, const BoardModel& model, const BoardFrame& frame,
                        te::Vec2 boardCentre, bool half)
{
    if (playing_) return;
    playing_ = true;
    const float start = StartAfter(half);

    const std::vector<te::Vec2> spots = FinishSpots(model, frame, boardCentre, kWaves * kBurstsPerWave);
    // Waves take every third spot, so each wave covers the whole picture.
    te::Node* burst = te::Node::create();
    burst->setName("finish");
    stage.panel->addChild(burst, 1); // over the board, under the bars and the palette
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
    steps.push_back(te::RemoveSelf::create());
    burst->runAction(te::Sequence::create(steps));

    // The tool bar slides down behind the palette and off the window; hidden
    // at the end so no tap can reach it.
    tools_ = stage.tools;
    if (tools_) {
        toolsHome_ = tools_->getPosition();
        const float drop = 2 * tools_->getPositionY() - stage.paletteHeight + 10;
        te::Action* slide = te::Sequence::create(
            {te::DelayTime::create(start),
             te::EaseIn::create(te::MoveBy::create(0.4f, te::Vec2(0, -drop)), 2.0f), te::Hide::create()});
        slide->setTag(kFinishActionTag);
        tools_->runAction(slide);
    }
    // Then the share button pulses twice: here is what to do with the picture.
    if (stage.shareButton) {
        auto pulse = [] {
            return te::Sequence::create({te::EaseOut::create(te::ScaleTo::create(0.18f, 1.3f), 2.0f),
                                         te::EaseIn::create(te::ScaleTo::create(0.18f, 1.0f), 2.0f)});
        };
        te::Action* beat = te::Sequence::create(
            {te::DelayTime::create(start + 0.5f), pulse(), te::DelayTime::create(0.12f), pulse()});
        beat->setTag(kFinishActionTag);
        stage.shareButton->runAction(beat);
    }
}

void FinishReward::ReturnTools()
{
    if (!playing_ || toolsReturned_ || !tools_) return;
    toolsReturned_ = true;
    // Wherever the slide is (not begun, under way or done), the bar rises from there.
    tools_->stopActionByTag(kFinishActionTag);
    tools_->setVisible(true);
    tools_->runAction(te::EaseOut::create(te::MoveTo::create(0.25f, toolsHome_), 2.0f));
}

void FinishReward::PlayHalfText(te::Node* boardNode, const BoardFrame& frame)
{
    const float bw = frame.boardW, bh = frame.boardH;
    te::Label* label =
        te::Label::createWithSystemFont(GameConfig::GetInstance()->GetText(kFinishTextId), "", 100);
    label->setTextColor(te::Color4B(0, 0, 0, 255));
    label->setPosition(te::Vec2(-2 * bw, bh));
    boardNode->addChild(label);
    label->runAction(
        te::Sequence::create({te::DelayTime::create(0.4f), te::MoveTo::create(0.5f, te::Vec2(bw * 0.5f, bh)),
                              te::DelayTime::create(2.0f), te::MoveTo::create(0.5f, te::Vec2(2 * bw, bh)),
                              te::RemoveSelf::create()}));
}
