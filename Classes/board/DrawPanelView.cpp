// Scale, bounds and what shows at a scale; the board node as the gestures see it.
#include "board/DrawPanel.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"

void DrawPanel::OnScaling(float s)
{
    if (!loaded_) return;
    const bool hasPreview = thumbSprite && !isHalf;
    // Without a preview image the grid and the numbers show at every scale.
    const uint8_t a = hasPreview ? PreviewOpacity(frame_, s) : 0;
    if (hasPreview) {
        if (thumbSprite->getOpacity() != a) {
            thumbSprite->setOpacity(a);
            thumbSprite->setVisible(a > 0);
            gridLayer->setOpacity(uint8_t(255 - a));
            gridLayer->setVisible(255 - a > 0);
        }
    } else {
        if (thumbSprite) {
            thumbSprite->setOpacity(0);
            thumbSprite->setVisible(false);
        }
        gridLayer->setOpacity(255);
        gridLayer->setVisible(true);
    }
    if (numLayer) numLayer->setVisible(a != 255);

    const uint8_t bar = TopBarOpacity(frame_, s);
    topBar->setOpacity(bar);
    topBar->setVisible(bar > 0);

    tools_.ShowZoomedIn(s > frame_.minScale && !SameFloat(s, frame_.minScale));
}

void DrawPanel::ScaleToMin()
{
    if (!loaded_) return;
    // A half picture rests a little smaller once it is done; applied once,
    // or every call would shrink the picture again.
    if (isHalf && !halfMinApplied_) {
        halfMinApplied_ = true;
        frame_.minScale *= 0.8f;
    }
    const float minScale = frame_.minScale;
    boardNode->stopActionByTag(kScaleActionTag);
    if (isHalf) {
        RunBoardScaleSequence(0.8f * minScale, minScale);
        OnScaling(minScale);
    } else if (!SameFloat(boardNode->getScale(), minScale)) {
        AnimateBoardScale(minScale, kScaleActionTag);
        OnScaling(minScale);
    }
    const te::Vec2 a = boardNode->getAnchorPoint();
    const BoardPoint target = CentredPosition(frame_, {a.x, a.y}, minScale);
    const te::Vec2 p = boardNode->getPosition();
    if (isHalf || !SamePoint(target, {p.x, p.y})) AnimateBoardMove(target, kMoveActionTag);
    gestures_.ClearFingers();
}

void DrawPanel::RunBoardScaleSequence(float first, float second)
{
    auto* down = te::EaseOut::create(te::ScaleTo::create(kGestureAnimSeconds, first), 1.5f);
    auto* up = te::EaseIn::create(te::ScaleTo::create(kGestureAnimSeconds, second), 1.5f);
    te::Action* seq = te::Sequence::create({down, up});
    seq->setTag(kScaleActionTag);
    boardNode->runAction(seq);
}

BoardPoint DrawPanel::ViewToBoard(BoardPoint view) const
{
    const te::Vec2 world = te::Director::instance().convertToGL(te::Vec2(view.x, view.y));
    const te::Vec2 p = boardNode->convertToNodeSpace(world);
    return {p.x, p.y};
}

BoardPoint DrawPanel::ViewToParent(BoardPoint view) const
{
    const te::Vec2 world = te::Director::instance().convertToGL(te::Vec2(view.x, view.y));
    const te::Vec2 p = convertToNodeSpace(world);
    return {p.x, p.y};
}

float DrawPanel::BoardScale() const
{
    return boardNode->getScale();
}

BoardPoint DrawPanel::BoardPosition() const
{
    const te::Vec2 p = boardNode->getPosition();
    return {p.x, p.y};
}

BoardPoint DrawPanel::BoardAnchor() const
{
    const te::Vec2 a = boardNode->getAnchorPoint();
    return {a.x, a.y};
}

void DrawPanel::SetBoardScale(float s)
{
    boardNode->setScale(s);
}

void DrawPanel::SetBoardPosition(BoardPoint p)
{
    boardNode->setPosition(te::Vec2(p.x, p.y));
}

void DrawPanel::SetBoardAnchor(BoardPoint a)
{
    boardNode->setAnchorPoint(te::Vec2(a.x, a.y));
}

void DrawPanel::StopBoardAction(int tag)
{
    boardNode->stopActionByTag(tag);
}

void DrawPanel::AnimateBoardScale(float target, int tag)
{
    boardNode->stopActionByTag(tag);
    te::Action* a = te::EaseOut::create(te::ScaleTo::create(kGestureAnimSeconds, target), 1.5f);
    a->setTag(tag);
    boardNode->runAction(a);
}

void DrawPanel::AnimateBoardMove(BoardPoint target, int tag)
{
    boardNode->stopActionByTag(tag);
    te::Action* a =
        te::EaseOut::create(te::MoveTo::create(kGestureAnimSeconds, te::Vec2(target.x, target.y)), 1.5f);
    a->setTag(tag);
    boardNode->runAction(a);
}

size_t DrawPanel::MemoryBytes() const
{
    size_t bytes = model_.gridColorNums().capacity() + model_.fillColorNums().capacity() +
                   picture_.cells.capacity() + picture_.palette.capacity() * 4 + sizeof(*this);
    for (const CellLayer* layer : {lightLayer, numLayer, tileLayer})
        if (layer) bytes += layer->MemoryBytes();
    if (gridLayer) bytes += gridLayer->MemoryBytes();
    return bytes;
}
